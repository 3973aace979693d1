#pragma once

#include <array>

#include "page/debug_site/debug_run.h"
#include "utils/cancellation.h"

namespace qoru {

/// The rule debugger. It starts at the RuleOperation "type" of the rule "siteRule", with the "params" that
/// debugRun takes. Each operation keeps its own input and its last report, and a result leads on to the
/// next operation. The debug log records while the page is open.
class DebugSiteRuleModel : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int operation READ operation WRITE setOperation NOTIFY changed)
    Q_PROPERTY(Pane pane MEMBER pane_ WRITE setPane NOTIFY changed)
    /// The keyword, or the address of the item or chapter. Discover has no `inputHint`, and takes a tab.
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY changed)
    Q_PROPERTY(QString inputHint READ inputHint NOTIFY changed)
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed)
    Q_PROPERTY(bool paged READ isPaged NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY changed)
    Q_PROPERTY(bool running READ isRunning NOTIFY changed)
    /// Of the operation's last run; the summary is empty before the first.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(int newErrors READ newErrors NOTIFY changed)
    Q_PROPERTY(qoru::TextBlocks* blocks READ blocks CONSTANT)
    /// The names of the operations that a block leads on to.
    Q_PROPERTY(QStringList nextSteps READ nextSteps NOTIFY changed)
    Q_PROPERTY(QStringList operationNames READ operationNames CONSTANT)

public:
    enum Pane { Data, Request, Response, Protocol };
    Q_ENUM(Pane)

    /// Throws TypeError for an unknown "type" and for "params" that are no object.
    DebugSiteRuleModel(Navigator& navigator, const RouteArguments& arguments);

    static QStringList operationNames();
    int operation() const { return int(operation_); }
    QString input() const;
    QString inputHint() const;
    QStringList tabNames() const;
    int tabIndex() const;
    bool isPaged() const { return operation_ <= RuleOperation::discover; }
    int pageIndex() const;
    bool isRunning() const { return running_; }
    QString summary() const { return step().report.summary; }
    QString error() const { return step().report.error; }
    /// Until the debug log is emptied.
    int newErrors() const;
    TextBlocks* blocks() { return &blocks_; }
    QStringList nextSteps() const;

    /// Stops a run that is under way.
    void setOperation(int operation);
    void setPane(Pane pane);
    void setInput(const QString& input);
    void setTabIndex(int index) { setParam("tabIndex", index); }
    void setPageIndex(int page) { setParam("pageIndex", page); }

    Q_INVOKABLE void run();
    Q_INVOKABLE void stop();

    /// Runs that one of `nextSteps` on the result in that block.
    Q_INVOKABLE void follow(int block, int nextStep);
    Q_INVOKABLE void openLog();

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void changed();

private:
    struct Step {
        Json params = Json::object();
        DebugReport report;
    };

    Step& step() { return steps_[size_t(operation_)]; }
    const Step& step() const { return steps_[size_t(operation_)]; }
    void setParam(const char* key, const Json& value);
    QCoro::Task<> runStep();
    QCoro::Task<> showLog();
    void showPane();

    SiteRule rule_;
    RuleOperation operation_;
    std::array<Step, size_t(RuleOperation::content) + 1> steps_;
    Pane pane_ = Data;
    bool running_ = false;
    TextBlocks blocks_;
    Canceller canceller_;
};

}  // namespace qoru
