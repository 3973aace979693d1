#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace qoru {

/// A `Compiled` made from `source`, or the one that this thread made for the same text before: a list's
/// field rules run once for each entry. Throws what the constructor throws.
template <typename Compiled>
std::shared_ptr<const Compiled> compiled(const QString& source) {
    constexpr qsizetype kCapacity = 512;
    thread_local QHash<QString, std::shared_ptr<const Compiled>> cache;
    if (auto known = cache.value(source)) return known;
    auto made = std::make_shared<const Compiled>(source);
    if (cache.size() >= kCapacity) cache.clear();
    cache.insert(source, made);
    return made;
}

}  // namespace qoru
