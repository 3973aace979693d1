/*
 * Counts the free lanes and queues arrivals when none is left; a lane given up passes straight to
 * the first waiter, leaving free_ unchanged.
 */
#include "utils/lanes.h"

namespace qoru {

QCoro::Task<Lanes::Lane> Lanes::enter() {
    if (free_ > 0) {
        --free_;
    } else {
        co_await waiting_.emplace_back().take();
    }
    co_return Lane(this);
}

void Lanes::leave() {
    if (waiting_.empty()) {
        ++free_;
        return;
    }
    waiting_.front().complete();
    waiting_.pop_front();
}

}  // namespace qoru
