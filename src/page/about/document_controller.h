#pragma once

#include <QColor>
#include <QQuickTextDocument>
#include <QUrl>

#include "widget/page_controller.h"

namespace qoru {

/// A page that shows one of the program's own Markdown documents.
class DocumentController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)

public:
    /// `path` is where the document lies among the program's resources (":/assets/help/about.md"), so that its
    /// relative links can lead to the others.
    DocumentController(Navigator& navigator, QString title, QString markdown, QString path = {});

    /// Opens another of the program's documents, or the link in the browser. For a heading of this
    /// document, gives the position of its first character in `target` to scroll to; otherwise -1.

    /// Sets the document into the view's, with room between its lines and blocks.
    Q_INVOKABLE void render(QQuickTextDocument* target, const QColor& linkColor) const;

    Q_INVOKABLE int openLink(QQuickTextDocument* target, const QUrl& link);

private:
    QString title_;
    QString markdown_;
    QUrl location_;
    bool hadPictures_;
};

}  // namespace qoru
