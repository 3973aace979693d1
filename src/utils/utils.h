#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <exception>
#include <optional>
#include <stop_token>

#include "utils/text.h"

namespace qoru {

/// Joins texts with " | ", leaving out the empty ones.
class StrLinkBuilder {
public:
    StrLinkBuilder& link(const QString& text);
    QString toString() const { return text_; }

private:
    QString text_;
};

/// Small helpers that every layer uses.
class Utils {
public:
    Utils() = delete;

    /// Shows a short message over the current page, and returns at once.
    static void toast(const QString& message);

    /// An error as the user should read it: a network failure is named by its kind, anything else
    /// follows "错误!".
    static QString getExceptionMessage(const std::exception& error);

    /// Letters, digits and "_" from the system's random source.
    static QString randomCode(int count);

    /// 32 characters that cannot be guessed.
    static QString uuid();

    /// The user agent in a set of header fields, given as an object or as the JSON text of one.
    static std::optional<QString> getHttpHeadersValue(const nlohmann::ordered_json& headers);

    static bool empty(const std::optional<QString>& text) { return !text || text->isEmpty(); }

    /// Completes a URL that begins with "//" by the scheme of `base`, or by "http:".
    static QString fixUrl(const QString& url, const QString& base);

    /// Ends early, with CancelledError, once `cancel` is stopped.
    static QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token cancel = {});

    /// 1:02:03, or 02:03 below an hour.
    static QString formatDuration(std::chrono::milliseconds duration);

    static StrLinkBuilder link(const QString& a, const QString& b);
};

}  // namespace qoru
