/*
 * Holds what the page for importing one local file shows: the path and kind of that file, the book
 * parsed from it, the editable fields and a state for bindings to follow. Entering the page starts
 * the parse, while storing waits for the user. State, failure text and chapter count share a
 * single change signal.
 */
#pragma once

#include "page/common/edit_fields.h"
#include "page/local_improt/local_book.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// Turns the file "filePath" of the kind "extensionName" into a favorite. Nothing is stored before `add`.
class LocalImprotController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString failure MEMBER failure_ NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(int chapterCount READ chapterCount NOTIFY stateChanged)
    Q_PROPERTY(qoru::EditFields* fields READ fields CONSTANT)

public:
    enum State { Parsing, Failed, Ready, Storing };
    Q_ENUM(State)

    LocalImprotController(Navigator& navigator, const RouteArguments& arguments);

    State state() const { return state_; }
    QString fileName() const;
    // Follows `book_`, which has no signal of its own: a new book reaches bindings only with the
    // next `stateChanged`.
    int chapterCount() const { return int(book_.chunks.size()); }
    EditFields* fields() { return &fields_; }

    /// Reads the file anew, which drops the edits.
    Q_INVOKABLE void test();
    Q_INVOKABLE void add();

    void onInit() override { parse(); }

signals:
    void stateChanged();

private:
    QCoro::Task<> parse();
    QCoro::Task<> store();
    void setState(State state);

    QString filePath_;
    QString extensionName_;
    State state_ = Parsing;
    QString failure_;
    LocalBook book_;
    EditFields fields_;
};

}  // namespace qoru
