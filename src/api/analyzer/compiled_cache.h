#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace qoru {

/// A `Compiled` made from `source`, or the one made for the same text before: a list's field rules run
/// once for each entry. Any thread may call it. Throws what the constructor throws.
template <typename Compiled>
std::shared_ptr<const Compiled> compiled(const QString& source) {
    constexpr qsizetype kCapacity = 512;
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const Compiled>> cache;
    {
        const std::scoped_lock lock(mutex);
        if (auto known = cache.value(source)) return known;
    }
    auto made = std::make_shared<const Compiled>(source);
    const std::scoped_lock lock(mutex);
    if (cache.size() >= kCapacity) cache.clear();
    cache.insert(source, made);
    return made;
}

}  // namespace qoru
