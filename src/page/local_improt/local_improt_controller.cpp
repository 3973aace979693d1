/*
 * Drives the import page as a small state machine: a file is parsed into a book, the user edits
 * its fields, and the result is stored. The fields read and write the held book directly through
 * references, so edits need no separate step before storing.
 */
#include "page/local_improt/local_improt_controller.h"

#include <QFileInfo>
#include <QPointer>

#include "utils/utils.h"

namespace qoru {
namespace {

// Both lambdas keep a reference to `text`, which must outlive the field. Assigning a whole new
// book keeps that reference valid, as the object stays in place.
EditFields::Field textField(const QString& key, const QString& caption, std::optional<QString>& text) {
    return {key, caption, [&text] { return text.value_or(QString()); }, [&text](const QString& edit) { text = edit; }};
}

EditFields::Field authorField(std::optional<QStringList>& authors) {
    const auto write = [&authors](const QString& edit) {
        // An emptied field leaves the authors as they were. Blank parts are dropped below: "A| |B"
        // gives A and B.
        if (edit.isEmpty()) return;
        authors = edit.split(u'|');
        authors->removeIf([](const QString& author) { return trim(author).isEmpty(); });
    };
    return {u"author"_s, u"作者(author)"_s, [&authors] { return authors.value_or(QStringList()).join(u'|'); }, write};
}

}  // namespace

LocalImprotController::LocalImprotController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.LocalImprot/LocalImprotPage"_s),
      filePath_(arguments.required<QString>("filePath")),
      extensionName_(arguments.required<QString>("extensionName")),
      fields_(navigator, {
                             textField(u"name"_s, u"名称(name)"_s, book_.item.name),
                             authorField(book_.item.author),
                             textField(u"cover"_s, u"封面(cover)"_s, book_.item.cover),
                         }) {}

QString LocalImprotController::fileName() const {
    return QFileInfo(filePath_).fileName();
}

void LocalImprotController::test() {
    // Ignored while parsing or storing, so that two runs do not overlap.
    if (state_ == Ready || state_ == Failed) parse();
}

void LocalImprotController::add() {
    if (state_ == Ready) store();
}

QCoro::Task<> LocalImprotController::parse() {
    const QPointer alive(this);
    // The old book and its edits go at once, so a failed parse leaves neither behind.
    book_ = {};
    setState(Parsing);
    try {
        LocalBook book = co_await readLocalBook(filePath_, extensionName_);
        // The controller may be gone when the coroutine resumes, so members are touched only after
        // this check, in the handler as well.
        if (!alive) co_return;
        book_ = std::move(book);
        fields_.refresh();
        setState(Ready);
    } catch (const std::exception& error) {
        if (!alive) co_return;
        failure_ = errorText(error);
        setState(Failed);
    }
}

QCoro::Task<> LocalImprotController::store() {
    const QPointer alive(this);
    setState(Storing);
    try {
        co_await storeLocalBook(book_);
        Utils::toast(u"添加完成"_s);
    } catch (const std::exception& error) {
        Utils::toast(u"失败!"_s + errorText(error));
    }
    // Success and failure both lead back to Ready with the book kept, so a failed store can be
    // tried again.
    if (alive) setState(Ready);
}

void LocalImprotController::setState(State state) {
    state_ = state;
    emit stateChanged();
}

}  // namespace qoru
