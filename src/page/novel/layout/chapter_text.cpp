/*
 * Cuts loaded texts into paragraphs and tells which paragraphs stand for pictures. For a picture,
 * the reference is taken from the marker form or the HTML tag, completed with the host, and then
 * joined with its headers into one source string. The functions share no state.
 */
#include "page/novel/layout/chapter_text.h"

#include "api/http/analyze_url.h"
#include "utils/json.h"
#include "utils/preformatted.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kPictureMarker = u"@img";
constexpr QStringView kHeadersMarker = u"@headers";

QString absoluteUrl(const QString& reference, const QString& host) {
    if (reference.startsWith(u"data:") || host.isEmpty()) return reference;
    return AnalyzeUrl::urlFix(reference, host);
}

QString referenceInTag(const QString& tag) {
    // The first quoted value after either name wins: a tag with data-original="b.jpg" before
    // src="a.jpg" gives b.jpg.
    const RegExp regExpImgTag(uR"((src|data\-original)[^'"]*('|")([^'"]*))"_s);
    const auto match = regExpImgTag.firstMatch(tag);
    return match ? match->group(3).value_or(QString()) : QString();
}

}  // namespace

QStringList splitParagraphs(const QStringList& texts) {
    const RegExp paragraphEnd(uR"(\n\s*|\s{2,})"_s);
    const QString text = texts.join(u'\n');
    const QStringList paragraphs =
        Preformatted::split(text, [&](QStringView part) { return paragraphEnd.split(part.toString()); });
    return paragraphs.isEmpty() ? QStringList{QString()} : paragraphs;
}

std::optional<PictureLine> PictureLine::parse(const QString& paragraph, const QString& host) {
    QString reference;
    std::optional<Json> headers;
    if (paragraph.startsWith(kPictureMarker)) {
        const QStringList parts = paragraph.sliced(kPictureMarker.size()).split(kHeadersMarker.toString());
        reference = trim(parts.first());
        // A second headers marker makes three parts: the headers are then dropped, but the address
        // still counts.
        if (parts.size() == 2) headers = tryJsonDecode(parts.last());
    } else if (paragraph.startsWith(u"<img")) {
        reference = referenceInTag(paragraph);
    }
    if (reference.isEmpty()) return std::nullopt;
    const QString url = absoluteUrl(reference, host);
    return PictureLine{url, headers && headers->is_object() ? url + u',' + jsonEncode(*headers) : url};
}

}  // namespace qoru
