#pragma once

#include "page/debug_site/text_blocks.h"
#include "widget/page_controller.h"

namespace qoru {

/// The three lists of the debug log, newest first. It opens at the errors if there are any.
class DebugLogController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList titles READ titles NOTIFY changed)
    Q_PROPERTY(int tab MEMBER tab_ WRITE setTab NOTIFY changed)
    Q_PROPERTY(qoru::TextBlocks* blocks READ blocks CONSTANT)

public:
    explicit DebugLogController(Navigator& navigator);

    static QStringList titles();
    TextBlocks* blocks() { return &blocks_; }

    void setTab(int tab);
    Q_INVOKABLE void clear();

signals:
    void changed();

private:
    int tab_ = 0;
    TextBlocks blocks_;
};

}  // namespace qoru
