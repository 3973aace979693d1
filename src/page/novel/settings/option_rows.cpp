/*
 * Turns getters and setters of the profile into rows that can be shown and chosen, and keeps a
 * table of them in step with the profile. A row stores no state: isOn reads the profile when
 * asked, so after a change the model is simply given the same rows again.
 */
#include "page/novel/settings/option_rows.h"

namespace qoru {

std::vector<OptionRow> choicesOf(const std::function<qint64(const Profile&)>& get,
                                 const std::function<void(Profile&, qint64)>& set,
                                 const std::vector<std::pair<QString, qint64>>& values) {
    std::vector<OptionRow> rows;
    for (const auto& choice : values) {
        const qint64 value = choice.second;
        // Captures copies, since the row outlives the loop and the arguments. While the profile
        // holds 2, only rows made for 2 are on.
        rows.push_back({choice.first, [=](const Profile& profile) { return get(profile) == value; },
                        [=](Profile& profile) { set(profile, value); }});
    }
    return rows;
}

OptionRow switchOf(const QString& label, const std::function<bool(const Profile&)>& get,
                   const std::function<void(Profile&, bool)>& set) {
    // Reads the state at the moment of choosing, not when the row was made.
    return {label, get, [=](Profile& profile) { set(profile, !get(profile)); }};
}

OptionRows::OptionRows(std::vector<OptionRow> rows)
    : rows_({{"label", &OptionRow::label},
             {"isOn", [](const OptionRow& row) { return row.isOn(Profile::instance()); }}}) {
    rows_.reset(std::move(rows));
    connect(&Profile::instance(), &Profile::changed, this, [this] { rows_.update(rows_.rows()); });
}

void OptionRows::choose(int row) {
    if (const OptionRow* const found = rows_.at(row)) found->choose(Profile::instance());
    rows_.update(rows_.rows());
}

}  // namespace qoru
