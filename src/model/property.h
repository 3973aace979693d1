#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace qoru {

/// One named field of a record. The name is its JSON key and its name in the database.
/// `member` may also be a const getter, whose value is written but never read back.
template <typename Member>
struct Property {
    std::string_view name;
    Member member;
};

template <typename Member>
Property(const char*, Member) -> Property<Member>;

/// A record's fields as a tuple of Property, in the order of its JSON keys. Each record specialises
/// it once; the JSON forms and the database's codec walk it.
template <typename T>
inline constexpr std::nullptr_t kProperties = nullptr;

template <typename T>
concept Record = !std::is_null_pointer_v<decltype(kProperties<T>)>;

template <Record T, typename Visit>
constexpr void forEachProperty(Visit&& visit) {
    std::apply([&](const auto&... property) { (visit(property), ...); }, kProperties<T>);
}

}  // namespace qoru
