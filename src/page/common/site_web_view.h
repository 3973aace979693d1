#pragma once

#include <chrono>

#include "web_view/webview_controller.h"
#include "widget/navigator.h"

namespace qoru {

/// Starting the browser engine holds the window still, so a page waits this long and slides in first.
inline constexpr std::chrono::milliseconds kWebViewDelay{250};

/// Initialises a displayed view for a site's pages: popups open in place, and `alert`, `confirm` and
/// `prompt` open dialogs on this navigator, and without a user agent it sends that of the program's
/// requests. Throws Error when the view cannot be made.
void setUpSiteWebView(WebviewController& view, Navigator& navigator, const std::optional<QString>& userAgent);

}  // namespace qoru
