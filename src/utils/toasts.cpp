/*
 * Holds the one object that carries toast messages and works out their time in view.
 */
#include "utils/toasts.h"

#include <algorithm>

namespace qoru {
namespace {

constexpr int kShortestTime = 2000;
constexpr int kTimePerCharacter = 40;
constexpr int kLongestTime = 6000;

}  // namespace

Toasts& Toasts::instance() {
    static Toasts toasts;
    return toasts;
}

int Toasts::showingTime(const QString& message) {
    // 10 characters give 2400 ms, and from 100 on the limit holds.
    return int(std::min<qsizetype>(kShortestTime + kTimePerCharacter * message.size(), kLongestTime));
}

}  // namespace qoru
