/*
 * Turns the untyped list that reports a response's head into a CompanionResponse, checking the
 * type of each value it reads and the length of each list, so that a list of another shape ends in
 * a FormatError before a record is returned.
 */
#include "companion_bridge/http_callbacks.h"

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

template <typename T>
T valueOf(const QVariant& value) {
    // The types must match exactly, because value<T>() would convert or fall back to a default: an
    // int where a qint64 belongs is refused.
    if (value.metaType() != QMetaType::fromType<T>()) {
        throw FormatError(u"unexpected value: expect "_s + QLatin1StringView(QMetaType::fromType<T>().name()));
    }
    return value.value<T>();
}

QVariantList listOf(const QVariant& value, qsizetype size) {
    auto list = valueOf<QVariantList>(value);
    if (list.size() != size) {
        throw FormatError(u"unexpected arr length: expect %1 but see %2"_s.arg(size).arg(list.size()));
    }
    return list;
}

}  // namespace

CompanionResponse decodeResponse(const QVariant& list) {
    // The order is status code, content length, headers, id, and each header is in turn a list of
    // two strings.
    const QVariantList values = listOf(list, 4);
    CompanionResponse response{.statusCode = valueOf<qint64>(values[0]),
                               .contentLength = valueOf<qint64>(values[1]),
                               .id = valueOf<qint64>(values[3])};
    const auto headers = valueOf<QVariantList>(values[2]);
    for (const QVariant& header : headers) {
        const QVariantList pair = listOf(header, 2);
        response.headers.append({valueOf<QString>(pair[0]), valueOf<QString>(pair[1])});
    }
    return response;
}

}  // namespace qoru
