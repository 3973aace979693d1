#pragma once

#include <QList>
#include <QString>

#include "api/http/header_fields.h"

namespace qoru {

/// The requests of one run in the rule debugger, a redirect's hops each on their own. Writers append
/// only while it is open. It belongs to the UI thread.
class HttpLog {
public:
    struct Url {
        QString url;
        QString method;  ///< Followed by the request's data, when it has any.
    };

    bool open = false;
    qint64 run = 0;  ///< Each clearing starts another, so that a request still under way keeps out of the next.
    QList<Url> urls;
    QList<HeaderFields> requests;
    QList<HeaderFields> responses;

    /// Empties the log, and leaves it open or closed.
    void clear(bool leaveOpen = true);

    /// Whether what a request of the given run does goes in: the log is open and still that run's.
    bool records(qint64 ofRun) const { return open && run == ofRun; }

    /// A line for each request.
    QString getUrls() const;

    /// The first and the last header fields as indented JSON; empty while there are none.
    QString getOriginalRequest() const;
    QString getCurrentRequest() const;
    QString getOriginalResponse() const;
    QString getCurrentResponse() const;
};

HttpLog& httpLog();

}  // namespace qoru
