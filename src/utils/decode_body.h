#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qoru {

class DecodeBody {
public:
    /// A response body as text: in the charset of its byte-order mark, else in the charset that the
    /// content type names, else as UTF-8 for JSON, else in the charset that the body declares, else as
    /// UTF-8. A name that no codec knows means UTF-8.
    /// Throws FormatError only when a JSON content type names no charset and the body is not UTF-8.
    static QString decode(QByteArrayView bytes, const std::optional<QString>& contentType);
};

}  // namespace qoru
