/*
 * Shows numbers of the profile as rows of a list model and writes edits back through each row's
 * own setter. Button presses and typed text both end in `set`, and the shown text is computed from
 * the profile rather than kept in the row.
 */
#include "page/novel/settings/adjust_rows.h"

namespace qoru {
namespace {

QRegularExpression patternOf(const AdjustRow& row) {
    return QRegularExpression(QString::fromLatin1(row.format.pattern));
}

QString textOf(const AdjustRow& row) {
    return QString::number(row.value(Profile::instance()), 'f', row.format.decimals);
}

}  // namespace

AdjustRows::AdjustRows(std::vector<AdjustRow> rows)
    : rows_({{"label", &AdjustRow::label}, {"pattern", patternOf}, {"shown", textOf}}) {
    rows_.reset(std::move(rows));
    connect(&Profile::instance(), &Profile::changed, this, [this] { rows_.update(rows_.rows()); });
}

void AdjustRows::add(int row, int steps) {
    // With a step of 5 and a stored 20, steps of -2 hand 10 to the setter.
    if (const AdjustRow* const found = rows_.at(row))
        set(*found, found->value(Profile::instance()) + steps * found->step);
}

void AdjustRows::submit(int row, const QString& text) {
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (isNumber && rows_.at(row)) set(*rows_.at(row), value);
}

void AdjustRows::set(const AdjustRow& row, double value) {
    row.onSet(Profile::instance(), value);
    // The rows are the same, but `shown` must be read again, as the setter may have limited the
    // value.
    rows_.update(rows_.rows());
}

}  // namespace qoru
