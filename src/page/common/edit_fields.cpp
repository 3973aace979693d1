/*
 * Opens one text of a form in the editor route and writes the result back only when it differs.
 * After a write the rows are refreshed, so the one-line previews are current when edited is
 * emitted.
 */
#include "page/common/edit_fields.h"

#include <QJSEngine>
#include <QPointer>

#include "widget/navigator.h"

namespace qoru {

EditFields::EditFields(Navigator& navigator, std::vector<Field> fields)
    : navigator_(navigator),
      fields_({
          {"key", &Field::key},
          {"caption", &Field::caption},
          {"preview", [](const Field& field) { return field.read().simplified(); }},
      }) {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    fields_.reset(std::move(fields));
}

QCoro::Task<> EditFields::openEditor(int row) {
    if (!fields_.at(row)) co_return;
    const QPointer alive(this);
    // A copy, since the rows may be replaced or this object destroyed while the editor is open.
    const Field field = *fields_.at(row);
    const QString before = field.read();
    const RouteArguments arguments = RouteArguments("ruleRowType", field.key).with("content", before);
    const auto text = co_await navigator_.toNamed<QString>(u"/manageSite/editSite/editInput"_s, arguments);
    if (!alive || !text || *text == before) co_return;
    field.write(*text);
    refresh();
    emit edited();
}

}  // namespace qoru
