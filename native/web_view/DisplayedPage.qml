import QtQuick
import QtWebEngine

WebEngineView {
    // The DisplayedView that owns this item.
    required property var host
    property JavaScriptDialogRequest dialog

    function executeScript(id: int, script: string) {
        runJavaScript(script, result => host.onScriptFinished(id, JSON.stringify(result ?? null)));
    }

    function answerDialog(accepted: bool, text: string) {
        if (accepted)
            dialog?.dialogAccept(text);
        else
            dialog?.dialogReject();
    }

    settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes
    settings.autoLoadIconsForPage: false
    settings.navigateOnDropEnabled: false

    onLoadingChanged: info => host.onLoadingChanged(info)
    onRenderProcessTerminated: host.onRenderProcessTerminated()
    onNavigationRequested: request => host.onNavigationRequested(request)
    onNewWindowRequested: request => host.onNewWindowRequested(request.requestedUrl)
    onJavaScriptConsoleMessage: (level, message) => host.onConsoleMessage(message)
    onUrlChanged: host.onUrlChanged(url)
    onTitleChanged: host.onTitleChanged(title)
    onJavaScriptDialogRequested: request => {
        request.accepted = true;
        dialog = request;
        host.onScriptDialogRequested(request.type, request.message, request.defaultText);
    }
    // The engine's menu is a browser's: saving, page source, new windows.
    onContextMenuRequested: request => request.accepted = true
}
