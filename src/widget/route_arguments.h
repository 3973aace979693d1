#pragma once

#include <QString>

#include <any>
#include <map>
#include <optional>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {

/// What the opener hands to a page, by key: `RouteArguments("siteRule", rule).with("searchItem", item)`.
///
/// A value is read as exactly the type it was given as: `SiteRule`, `std::shared_ptr<SearchItem>` for
/// the item that pages share, `QString`, `int`, `bool` or `Json`. An empty optional adds nothing.
class RouteArguments {
public:
    RouteArguments() = default;

    template <typename T>
    RouteArguments(const char* key, T value) {
        add(key, std::move(value));
    }

    template <typename T>
    [[nodiscard]] RouteArguments with(const char* key, T value) && {
        add(key, std::move(value));
        return std::move(*this);
    }

    /// Throws TypeError when the value is of another type.
    template <typename T>
    std::optional<T> optional(const char* key) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&found->second)) return *value;
        throw TypeError(u"页面参数 %1 的类型不对"_s.arg(key));
    }

    /// Throws TypeError when the value is missing or of another type.
    template <typename T>
    T required(const char* key) const {
        if (std::optional<T> value = optional<T>(key)) return std::move(*value);
        throw TypeError(u"缺少页面参数 %1"_s.arg(key));
    }

private:
    template <typename T>
    void add(const char* key, T value) {
        values_[key] = std::move(value);
    }

    template <typename T>
    void add(const char* key, std::optional<T> value) {
        if (value) add(key, std::move(*value));
    }

    std::map<std::string, std::any, std::less<>> values_;
};

}  // namespace qoru
