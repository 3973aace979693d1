#include "page/novel/layout/text_thread.h"

#include <QCoreApplication>

namespace qoru {
namespace {

QThreadPool* pool = nullptr;

}  // namespace

QThreadPool& textThread() {
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        // Its fonts must go before the application's font database does.
        qAddPostRoutine([] {
            pool->clear();
            delete std::exchange(pool, nullptr);
        });
    }
    return *pool;
}

}  // namespace qoru
