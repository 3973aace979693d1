#include "utils/toasts.h"

namespace qoru {

Toasts& Toasts::instance() {
    static Toasts toasts;
    return toasts;
}

}  // namespace qoru
