/*
 * Fills the about page with a fixed list of entries and opens the one that is chosen. Each entry
 * carries its target and whether that is external, which is all that open needs to choose between
 * the browser and a new document page.
 */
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
    // Without a web page of the maker's, an entry shows the document on its subject that comes with the program.
    // These are written for the program's reader, in its language.
    const auto linked = [](QString label, QString iconName, const QString& url, QString document) {
        // Leaves `external` at its default of false, so open reads the target as a resource path;
        // the other return sets it to true.
        if (url.isEmpty()) return Entry{std::move(label), std::move(iconName), std::move(document)};
        return Entry{std::move(label), std::move(iconName), url, true};
    };
    entries_.reset({
        linked(u"反馈问题"_s, u"bug_report"_s, feedbackUrl, u":/assets/help/feedback.md"_s),
        linked(u"规则下载"_s, u"data_object"_s, rulesUrl, u":/assets/help/rules.md"_s),
        {u"关于Qoru"_s, u"all_inclusive"_s, u":/assets/help/about.md"_s},
        {u"更新记录"_s, u"list"_s, u":/CHANGELOG.md"_s},
    });
}

QString AboutController::versionLine() {
    return u"Version "_s + config::kVersion;
}

QString AboutController::legalLine() {
    const qint64 dbVersion = std::optional<qint64>(AppDataUniqueMange::appDataUnique().dbVersion).value_or(0);
    // Each arg fills the lowest-numbered marker still left, so the order of the calls has to match
    // the numbers.
    return u"© %1 %2 · db:%3"_s.arg(QDate::currentDate().year()).arg(config::kMaker).arg(dbVersion);
}

void AboutController::open(int row) {
    const Entry* const entry = entries_.at(row);
    // A row without an entry is ignored.
    if (!entry) return;
    if (entry->external) {
        openInBrowser(entry->target);
    } else {
        const QString markdown = QString::fromUtf8(readFile(entry->target));
        // The path goes along with the text so that relative links in the document can be resolved
        // against it.
        navigator().push(std::make_unique<DocumentController>(navigator(), entry->label, markdown, entry->target));
    }
}

}  // namespace qoru
