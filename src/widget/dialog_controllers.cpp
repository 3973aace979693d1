/*
 * Fills the list models behind the dialogs and turns the user's choice into a result or a call.
 * Choices and prompts answer by closing with a value, while the chapter sheet can pass on several
 * choices before it closes.
 */
#include "widget/dialog_controllers.h"

#include "model/search_item.h"
#include "utils/text.h"

namespace qoru {

ChoiceController::ChoiceController(Navigator& navigator, const QString& view, std::vector<DialogAction> actions)
    : PageController(navigator, view, Kind::overlay),
      actions_({
          {"label", &DialogAction::text},
          {"destructive", [](const DialogAction& action) { return action.style == DialogAction::destructive; }},
          {"preferred", [](const DialogAction& action) { return action.style == DialogAction::preferred; }},
      }) {
    actions_.reset(std::move(actions));
}

PromptController::PromptController(Navigator& navigator, Prompt prompt)
    : PageController(navigator, u"Qoru.Widget/PromptView"_s, Kind::overlay), prompt_(std::move(prompt)) {}

void PromptController::submit(const QString& text) {
    // Without a check any text will do. A refused one leaves the dialog open for another try.
    if (!prompt_.check || prompt_.check(text)) closeWith(text);
}

ChapterSheetController::ChapterSheetController(Navigator& navigator, const SearchItem& item,
                                               Dialogs::ChapterAction action)
    : PageController(navigator, u"Qoru.Widget/ChapterSheetView"_s, Kind::overlay),
      chapters_({{"name", [](const QString& name) { return name; }}}),
      current_(int(item.durChapterIndex.value_or(0))),
      action_(std::move(action)) {
    std::vector<QString> names;
    if (item.chapters) {
        for (const ChapterItem& chapter : *item.chapters) names.push_back(chapter.name.value_or(QString()));
    }
    // Comes before the names are moved away below. A known count wins over the names at hand: 120
    // with no chapters gives "目录(120)" above an empty list.
    title_ = u"目录(%1)"_s.arg(item.chaptersCount.value_or(names.size()));
    chapters_.reset(std::move(names));
}

void ChapterSheetController::choose(int index) {
    // Set before the action runs, so a sheet that stays open already marks the new chapter.
    current_ = index;
    emit currentChanged();
    if (action_(index) == Dialogs::AfterChoice::close) close();
}

}  // namespace qoru
