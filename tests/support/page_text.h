#pragma once

#include <QImage>
#include <QQuickWindow>

#include <map>
#include <optional>

#include "support/waiting.h"
#include "web_view/webview.h"

namespace qoru {

/// How a text stands out in a screenshot: the lightness of the commonest colour around it, its background,
/// and how far its strokes are from that. Text that cannot be read has a contrast near 0.
/// Black on white is 1; the program's light text on its dark surface is about 0.75.
inline constexpr double kReadable = 0.5;

struct Legibility {
    double background = 0;
    double contrast = 0;
};

inline Legibility legibilityOf(const QImage& shot, QRect area) {
    std::map<QRgb, int> counts;
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
    }
    if (counts.empty()) return {};
    const auto commonest = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
    Legibility legibility{.background = QColor(commonest->first).lightnessF()};
    for (const auto& [colour, count] : counts) {
        legibility.contrast =
            std::max(legibility.contrast, std::abs(QColor(colour).lightnessF() - legibility.background));
    }
    return legibility;
}

/// Where the text of the first element that `selector` picks stands in the window, with a little of its
/// background around it; empty until the page shows that element.
inline std::optional<QRect> placeOfText(const Webview& view, const QString& selector) {
    constexpr int kMargin = 4;
    const QString script =
        uR"((() => {
        const element = document.querySelector('%1');
        if (!element) return null;
        const range = document.createRange();
        range.selectNodeContents(element);
        const box = range.getBoundingClientRect();
        return box.width > 0 ? [box.left, box.top, box.width, box.height] : null;
    })())"_s.arg(selector);
    const Json box = await(view.controller()->executeScript(script));
    if (!box.is_array()) return std::nullopt;
    const QRectF inView(box[0].get<double>(), box[1].get<double>(), box[2].get<double>(), box[3].get<double>());
    const QRectF inWindow = view.mapRectToScene(inView);
    return inWindow.toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

}  // namespace qoru
