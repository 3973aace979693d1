#pragma once

#include <QQmlEngine>

#include "platform/color_scheme.h"
#include "utils/toasts.h"

// What the views see of the folders that know nothing of QML.

namespace qoru {

/// Hands an object to QML as a singleton that the engine does not delete.
template <typename T>
T* lendToQml(T& object) {
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}

struct ForeignColorScheme {
    Q_GADGET
    QML_FOREIGN(qoru::ColorScheme)
    QML_NAMED_ELEMENT(ColorScheme)
    QML_SINGLETON

public:
    static ColorScheme* create(QQmlEngine*, QJSEngine*) { return lendToQml(ColorScheme::instance()); }
};

struct ForeignToasts {
    Q_GADGET
    QML_FOREIGN(qoru::Toasts)
    QML_NAMED_ELEMENT(Toasts)
    QML_SINGLETON

public:
    static Toasts* create(QQmlEngine*, QJSEngine*) { return lendToQml(Toasts::instance()); }
};

}  // namespace qoru
