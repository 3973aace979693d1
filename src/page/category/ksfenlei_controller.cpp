#include "page/category/ksfenlei_controller.h"

#include "model/more_keys.h"
#include "platform/desktop.h"
#include "utils/json.h"
#include "utils/utils.h"

namespace qoru {

KsfenleiController::KsfenleiController(Navigator& navigator) : PageController(navigator, u"Qoru.Category/Ksfenlei"_s) {}

void KsfenleiController::setText(const QString& text) {
    // The form allows no line feed at its end, and pasted text nearly always has one.
    text_ = trim(text).remove(u'\r');
    convert();
}

void KsfenleiController::setAsJson(bool asJson) {
    asJson_ = asJson;
    convert();
}

void KsfenleiController::copy() const {
    setClipboardText(moreKeys_);
    Utils::toast(u"已复制"_s);
}

void KsfenleiController::convert() {
    moreKeys_.clear();
    note_.clear();
    try {
        if (!text_.isEmpty()) {
            const Json textForm = {{"requestFilters", text_}};
            const ListFilters filters = ListFilters::fromJson(textForm);
            moreKeys_ = asJson_ ? filters.toMoreKeys() : jsonEncode(textForm);
            QStringList counts;
            for (const RequestFilters& filter : filters.requestFilters) {
                counts.append(u"%1 有 %2 个选项"_s.arg(textOrNull(filter.key), QString::number(filter.items.size())));
            }
            note_ = counts.join(u"，");
        }
    } catch (const std::exception& error) {
        note_ = errorText(error);
    }
    emit changed();
}

}  // namespace qoru
