#pragma once

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>

#include "utils/async.h"

namespace qoru {

/// Lets a fixed number of coroutines work at once; the others wait in the order they came.
/// For the UI thread. It must outlive the lanes it hands out.
class Lanes {
    struct Leave {
        void operator()(Lanes* lanes) const { lanes->leave(); }
    };

public:
    /// Held while working; destroying it lets the next one in.
    using Lane = std::unique_ptr<Lanes, Leave>;

    explicit Lanes(int count) : free_(count) {}
    Q_DISABLE_COPY_MOVE(Lanes)

    QCoro::Task<Lane> enter();

private:
    void leave();

    int free_;
    std::deque<Completer<>> waiting_;
};

}  // namespace qoru
