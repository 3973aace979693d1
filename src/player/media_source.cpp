/*
 * Cuts a video or audio string at the audio marker and has PhotoItem parse either side into an
 * address and optional header fields. Addresses must then pass networkAddress, which throws
 * FormatError, and the merged fields are checked last. The result carries one set of fields for
 * both tracks.
 */
#include "player/media_source.h"

#include <QRegularExpression>

#include "net_image/photo_item.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kAudioMarker = u"@@";
constexpr qsizetype kQuotedLength = 120;

bool breaksLine(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar::Null);
}

QString networkAddress(const QString& text) {
    static const QRegularExpression scheme(u"^(https?|rtmps?|rtsp)://(?=[^/])"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QString address = text.trimmed();
    const QRegularExpressionMatch match = scheme.match(address);
    if (!match.hasMatch() || breaksLine(address))
        throw FormatError(u"不支持的媒体地址:"_s + address.left(kQuotedLength));
    return match.captured().toLower() + address.sliced(match.capturedLength());
}

/// Where the audio track's marker stands, which is never inside the header fields; -1 for nowhere.
qsizetype audioMarkerIn(const QString& text) {
    const qsizetype first = text.indexOf(kAudioMarker);
    const qsizetype fields = text.indexOf(u",{");
    // A missing marker is -1 and so also returns here. Past the fields' start, @@ may be plain
    // data and counts only after a closing brace: u,{"a":"b@@c"}@@v is cut after the brace, not
    // inside b@@c.
    if (fields < 0 || first < fields) return first;
    const qsizetype closing = text.lastIndexOf(u'}' + kAudioMarker.toString());
    return closing < 0 ? -1 : closing + 1;
}

}  // namespace

MediaSource MediaSource::parse(const QString& text) {
    const qsizetype marker = audioMarkerIn(text);
    const PhotoItem main = PhotoItem::parse(text.left(marker));
    const PhotoItem audio = PhotoItem::parse(marker < 0 ? QString() : text.sliced(marker + kAudioMarker.size()));

    MediaSource source{.url = networkAddress(main.url), .headers = audio.headers.value_or(HeaderFields())};
    // Applied after the audio track's fields, so that the main address has the last word on a name
    // both carry.
    if (main.headers) source.headers.setAll(*main.headers);
    if (!audio.url.trimmed().isEmpty()) source.audioUrl = networkAddress(audio.url);
    for (const auto& [name, value] : source.headers) {
        if (breaksLine(name + value)) throw FormatError(u"请求头含有换行:"_s + name.simplified());
    }
    return source;
}

}  // namespace qoru
