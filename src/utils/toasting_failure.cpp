/*
 * Awaits the work and turns a std::exception into a toast; anything else thrown passes through.
 */
#include "utils/toasting_failure.h"

#include "utils/utils.h"

namespace qoru {

QCoro::Task<> toastingFailure(QCoro::Task<> work) {
    try {
        co_await work;
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

}  // namespace qoru
