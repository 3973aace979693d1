#include "page/about/about_controller.h"

#include <QDate>
#include <QUrl>

#include "database/app_data_unique_mange.h"
#include "page/about/document_controller.h"
#include "platform/desktop.h"
#include "utils/files.h"
#include "widget/navigator.h"

namespace qoru {

AboutController::AboutController(Navigator& navigator, const QString& feedbackUrl, const QString& rulesUrl)
    : PageController(navigator, u"Qoru.About/AboutPage"_s) {
    std::vector<Entry> entries{
        {u"反馈问题"_s, u"bug_report"_s, feedbackUrl, true},
        {u"规则下载"_s, u"data_object"_s, rulesUrl, true},
        {u"关于Qoru"_s, u"all_inclusive"_s, u":/README.md"_s},
        {u"更新记录"_s, u"list"_s, u":/CHANGELOG.md"_s},
    };
    std::erase_if(entries, [](const Entry& entry) { return entry.target.isEmpty(); });
    entries_.reset(std::move(entries));
}

QString AboutController::versionLine() {
    return u"Version "_s + config::kVersion;
}

QString AboutController::legalLine() {
    const qint64 dbVersion = std::optional<qint64>(AppDataUniqueMange::appDataUnique().dbVersion).value_or(0);
    return u"© %1 %2 · db:%3"_s.arg(QDate::currentDate().year()).arg(config::kMaker).arg(dbVersion);
}

void AboutController::open(int row) {
    const Entry* const entry = entries_.at(row);
    if (!entry) return;
    if (entry->external) {
        openInBrowser(entry->target);
    } else {
        const QString markdown = QString::fromUtf8(readFile(entry->target));
        navigator().push(std::make_unique<DocumentController>(navigator(), entry->label, markdown, entry->target));
    }
}

}  // namespace qoru
