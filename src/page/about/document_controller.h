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
    DocumentController(Navigator& navigator, QString title, QString markdown);

    /// Sets the document into the view's, with room between its lines and blocks.
    Q_INVOKABLE void render(QQuickTextDocument* target, const QColor& linkColor) const;

    Q_INVOKABLE void openLink(const QUrl& link) const;

private:
    QString title_;
    QString markdown_;
    bool hadPictures_;
};

}  // namespace qoru
