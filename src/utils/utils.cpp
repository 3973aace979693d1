/*
 * Helpers that turn errors, codes, headers, URLs and durations into values that the rest of the
 * program can show or use. Toasts leave through the signal of the Toasts singleton, and the text
 * of an error comes from errorText with a prefix for its kind. Only sleep suspends its caller; the
 * others return directly.
 */
#include "utils/utils.h"

#include <QRandomGenerator>
#include <QTimer>

#include "utils/async.h"
#include "utils/cancellation.h"
#include "utils/clock.h"
#include "utils/http_error.h"
#include "utils/json.h"
#include "utils/toasts.h"

namespace qoru {

StrLinkBuilder& StrLinkBuilder::link(const QString& text) {
    // The separator needs text on both sides, so an empty piece leaves no stray " | " wherever it
    // stands.
    if (!text_.isEmpty() && !text.isEmpty()) text_ += u" | "_s;
    text_ += text;
    return *this;
}

void Utils::toast(const QString& message) {
    emit Toasts::instance().posted(message);
}

QString Utils::getExceptionMessage(const std::exception& error) {
    const QString message = errorText(error);
    if (const auto* httpError = dynamic_cast<const HttpError*>(&error)) {
        using enum HttpError::Kind;
        switch (httpError->kind()) {
        case connectionTimeout: return u"连接请求超时!"_s + message;
        case sendTimeout: return u"发送数据超时!"_s + message;
        case receiveTimeout: return u"接收数据超时!"_s + message;
        case badCertificate: return u"证书错误!"_s + message;
        case badResponse: return u"响应错误!"_s + message;
        case connectionError: return u"连接出错!"_s + message;
        // The one kind whose own message is dropped.
        case handshake: return u"无法建立连接,建立握手阶段发生异常"_s;
        case socket: return u"Socket异常!"_s + message;
        case client: return u"客户端异常!"_s + message;
        // A cancelled request falls through to the general prefix below, like an error that is no
        // HttpError.
        case cancel: break;
        }
    }
    return u"错误!"_s + message;
}

QString Utils::randomCode(int count) {
    constexpr QStringView kAlphabet = u"123456789abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZa";
    QString code(count, Qt::Uninitialized);
    for (QChar& c : code) c = kAlphabet[QRandomGenerator::system()->bounded(kAlphabet.size())];
    return code;
}

QString Utils::uuid() {
    // 18 + 6 + 8 = 32 characters. The six in the middle are the last digits of the clock and
    // repeat every 1000 seconds, so the random parts carry the uniqueness.
    return randomCode(18) + QString::number(nowMilliseconds()).right(6) + randomCode(8);
}

std::optional<QString> Utils::getHttpHeadersValue(const Json& headers) {
    if (headers.is_string()) {
        const auto decoded = tryJsonDecode(headers.get<QString>());
        // Only a decoded object is passed on, so this recursion goes one level deep at most.
        return decoded && decoded->is_object() ? getHttpHeadersValue(*decoded) : std::nullopt;
    }
    // A single value that is no string rejects the whole set, even when a user agent is in it.
    if (!headers.is_object() || !std::all_of(headers.begin(), headers.end(), std::mem_fn(&Json::is_string))) {
        return std::nullopt;
    }
    for (const auto& [name, value] : headers.items()) {
        if (trim(QString::fromStdString(name)).toLower() == "user-agent"_L1) return value.get<QString>();
    }
    return std::nullopt;
}

QString Utils::fixUrl(const QString& url, const QString& base) {
    const qsizetype colon = base.indexOf("://"_L1);
    return (colon > 0 ? base.first(colon + 1) : u"http:"_s) + url;
}

QCoro::Task<> Utils::sleep(std::chrono::milliseconds duration, std::stop_token cancel) {
    // Both lambdas hold copies, because the timer is not stopped by a cancellation and may fire
    // after this coroutine has ended. If `cancel` is already stopped, the callback runs while it
    // is being constructed, before the wait begins.
    const Completer<> elapsed;
    QTimer::singleShot(duration, Qt::PreciseTimer, QCoreApplication::instance(), [elapsed] { elapsed.complete(); });
    const std::stop_callback onStop(cancel, [elapsed] { elapsed.fail(CancelledError()); });
    co_await elapsed.take();
}

QString Utils::formatDuration(std::chrono::milliseconds duration) {
    const auto twoDigits = [](qint64 number) { return QString::number(number).rightJustified(2, u'0'); };
    // Fractions are cut off and the sign is dropped: 3,723,000 ms are 3723 s, hence "02:03" with
    // "1:" in front.
    const qint64 seconds = std::abs(duration.count() / 1000);
    const QString text = twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
    return seconds < 3600 ? text : QString::number(seconds / 3600) + u':' + text;
}

StrLinkBuilder Utils::link(const QString& a, const QString& b) {
    return StrLinkBuilder().link(a).link(b);
}

}  // namespace qoru
