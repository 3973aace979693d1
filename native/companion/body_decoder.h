#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qoru::companion {

/// Undoes the content codings of a response's body, and knows whether each compressed stream reached its
/// end: a body that was cut off in transit may still have the length its head declared.
class BodyDecoder {
public:
    /// `contentEncoding` is the field's value, the codings in the order they were applied. A coding that it
    /// does not know is taken as none, as browsers take it: sites name charsets there by mistake.
    explicit BodyDecoder(const QByteArray& contentEncoding);
    ~BodyDecoder();
    BodyDecoder(BodyDecoder&&) noexcept;
    BodyDecoder& operator=(BodyDecoder&&) noexcept;

    /// Appends to `out` what the next bytes of the body decode to. Gives the reason when they are no such
    /// stream; the decoder is of no further use then.
    std::optional<QString> decode(QByteArrayView bytes, QByteArray& out);

    /// The reason why the body that has arrived is not whole, if it is not. An empty body is whole.
    std::optional<QString> unfinished() const;

    class Stage;

private:
    std::vector<std::unique_ptr<Stage>> stages_;  ///< In the order of decoding.
    bool hasInput_ = false;
};

}  // namespace qoru::companion
