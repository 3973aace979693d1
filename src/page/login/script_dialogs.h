#pragma once

#include "web_view/webview_controller.h"
#include "widget/navigator.h"

namespace qoru {

/// From now on the `alert`, `confirm` and `prompt` of the view's pages open dialogs on this navigator.
void showScriptDialogs(WebviewController& view, Navigator& navigator);

}  // namespace qoru
