/*
 * Splits a picture string into address and header fields, and unpacks a picture that the address
 * itself carries.
 */
#include "net_image/photo_item.h"

#include "utils/json.h"

namespace qoru {
namespace {

constexpr QStringView kInlineMarker = u";base64,";

}  // namespace

PhotoItem PhotoItem::parse(const QString& text) {
    const qsizetype comma = text.indexOf(u",{");
    if (comma < 0) return {text, std::nullopt};
    // In "a.png,{...}" the comma is at 5: the address is the five characters before it, and the
    // JSON starts at 6.
    return {text.left(comma), convertHeaders(jsonDecode(text.mid(comma + 1)))};
}

bool PhotoItem::isInline() const {
    return url.contains(kInlineMarker);
}

QByteArray PhotoItem::inlineBytes() const {
    const QStringView data = QStringView(url).mid(url.indexOf(kInlineMarker) + kInlineMarker.size());
    // Without this flag invalid characters would be skipped and damaged data returned.
    auto bytes = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) throw FormatError(u"图片数据不是有效的 Base64"_s);
    return std::move(bytes.decoded);
}

}  // namespace qoru
