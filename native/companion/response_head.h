#pragma once

#include <QByteArray>
#include <QList>

#include "companion/records.h"

namespace qoru::companion {

/// Gathers the head of a response from its lines.
class ResponseHead {
public:
    /// A status line starts afresh, so that interim responses leave no trace.
    void addLine(QByteArrayView line);

    /// The fields in order. A value that is not UTF-8 is read as Latin-1, except that the bytes of a
    /// location are escaped, to go back to the site as they came.
    const QList<CompanionHttpHeader>& fields() const { return fields_; }

    /// The first field of that name; a null text when there is none.
    QString value(QLatin1StringView name) const;

private:
    QList<CompanionHttpHeader> fields_;
};

}  // namespace qoru::companion
