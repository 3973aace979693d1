/*
 * Holds the state that the dialog views bind to, with one invokable in each controller for the
 * user's answer. `Dialogs` makes a controller, fills it and moves it into the navigator. The type
 * given to `closeWith` has to match the one that `Dialogs` pushes for: an int for a choice, a
 * QString for a prompt.
 */
#pragma once

#include <QStringList>

#include <functional>

#include "widget/dialogs.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

// The controllers behind Dialogs. A test without a window answers a dialog through Navigator::top.

namespace qoru {

/// An alert or an action sheet. It closes with the index of the action chosen.
class ChoiceController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString cancelText MEMBER cancelText CONSTANT)
    Q_PROPERTY(bool cancelDestructive MEMBER cancelDestructive CONSTANT)
    Q_PROPERTY(QAbstractListModel* actions READ actions CONSTANT)

public:
    ChoiceController(Navigator& navigator, const QString& view, std::vector<DialogAction> actions);

    QAbstractListModel* actions() { return &actions_; }

    // The index counts from 0 in the order of `actions`; `Dialogs::confirm` relies on 1 being its
    // second action.
    Q_INVOKABLE void choose(int index) { closeWith(index); }

    // These are filled in before the push. Their properties are CONSTANT, so a view would not hear
    // of a later change.
    QString title;
    QString message;
    // `actionSheet` sets this and the flag below; `alert` leaves both at their defaults.
    QString cancelText;
    bool cancelDestructive = false;

private:
    ListModel<DialogAction> actions_;
};

/// An alert with a text field. It closes with the text.
class PromptController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)

public:
    PromptController(Navigator& navigator, Prompt prompt);

    QString title() const { return prompt_.title; }
    QString message() const { return prompt_.message; }
    QString hint() const { return prompt_.hint; }
    QString text() const { return prompt_.text; }
    QString confirmText() const { return prompt_.confirmText; }

    Q_INVOKABLE void submit(const QString& text);

private:
    Prompt prompt_;
};

// A list of chapters that closes without a value. Each choice goes to the action, whose answer
// decides whether the sheet stays.
class ChapterSheetController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QAbstractListModel* chapters READ chapters CONSTANT)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)

public:
    // Copies the names out of `item` and keeps no reference to it.
    ChapterSheetController(Navigator& navigator, const SearchItem& item, Dialogs::ChapterAction action);

    QString title() const { return title_; }
    QAbstractListModel* chapters() { return &chapters_; }
    int current() const { return current_; }

    Q_INVOKABLE void choose(int index);

signals:
    void currentChanged();

private:
    QString title_;
    ListModel<QString> chapters_;
    // Row of the marked chapter; 0 when the item has no current index.
    int current_;
    Dialogs::ChapterAction action_;
};

}  // namespace qoru
