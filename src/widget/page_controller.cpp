/*
 * Keeps what describes one entry of the stack, and leaves each closing to the navigator, together
 * with its result.
 */
#include "widget/page_controller.h"

#include "widget/navigator.h"

namespace qoru {

PageController::PageController(Navigator& navigator, QString view, Kind kind)
    : navigator_(navigator), view_(std::move(view)), kind_(kind) {}

void PageController::closeWith(std::any value) {
    navigator_.remove(*this, std::move(value));
}

}  // namespace qoru
