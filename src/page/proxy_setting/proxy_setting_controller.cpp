/*
 * Fills the fields from the stored network settings and, on saving, hands the parsed values to the
 * HTTP layer and then to the store.
 */
#include "page/proxy_setting/proxy_setting_controller.h"

#include "companion_bridge/companion_lib.h"
#include "database/app_data_unique_mange.h"
#include "utils/error.h"
#include "utils/utils.h"

namespace qoru {
namespace {

// The whole trimmed text must be an integer: " 15 " gives 15, while "15s", "1.5" and an empty
// field give the fallback. Negative numbers pass.
qint64 secondsOr(const QString& text, qint64 fallback) {
    bool isInteger = false;
    const qint64 seconds = trim(text).toLongLong(&isInteger);
    return isInteger ? seconds : fallback;
}

}  // namespace

ProxySettingController::ProxySettingController(Navigator& navigator)
    : PageController(navigator, u"Qoru.ProxySetting/ProxySetting"_s),
      proxy_(AppDataUniqueMange::httpProxy()),
      connectTimeOut_(QString::number(AppDataUniqueMange::httpConnectTimeOut())),
      timeOut_(QString::number(AppDataUniqueMange::httpTimeOut())) {}

void ProxySettingController::save() {
    const AppDataUnique defaults;
    const qint64 connectTimeOut = secondsOr(connectTimeOut_, defaults.httpConnectTimeOut);
    const qint64 timeOut = secondsOr(timeOut_, defaults.httpTimeOut);
    try {
        // Applied before anything is stored, so settings that make this call throw are not kept
        // for the next start.
        httpSetConfig(connectTimeOut, proxy_, timeOut);
        AppDataUniqueMange::setHttpProxy(proxy_);
        AppDataUniqueMange::setHttpTimeOut(timeOut);
        AppDataUniqueMange::setHttpConnectTimeOut(connectTimeOut);
    } catch (const std::exception& error) {
        Utils::toast(u"错误!"_s + errorText(error));
    }
    close();
}

}  // namespace qoru
