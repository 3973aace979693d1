/*
 * Hands a copy of the reader's item to the chapter sheet and takes the chosen index back to the
 * ChapterReader.
 */
#include "page/common/reader_actions.h"

#include <QJSEngine>

#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {

ReaderActions::ReaderActions(PageController& page, ChapterReader& chapters)
    : page_(page), chapters_(chapters), favorite_(page, chapters.item()) {
    // The object is a member of its controller, so the QML garbage collector must not delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

void ReaderActions::showChapters() {
    SearchItem shown = *chapters_.item();
    shown.durChapterIndex = chapters_.index();
    const auto choose = [chapters = QPointer(&chapters_)](int index) {
        // The sheet may outlive the reader, hence the QPointer. The current chapter is opened
        // again only when it is not ready.
        if (chapters && (index != chapters->index() || !chapters->isReady())) chapters->goTo(index);
        return Dialogs::AfterChoice::close;
    };
    try {
        detach(Dialogs::showChapterBottomSheet(page_.navigator(), shown, choose));
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

}  // namespace qoru
