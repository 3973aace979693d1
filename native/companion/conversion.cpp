#include "companion/conversion.h"

#include <SimpleConverter.hpp>

#include <algorithm>

namespace qoru::companion {
namespace {

const opencc::SimpleConverter& converterFor(ConvType type) {
    if (type == ConvType::zhCn) {
        static const opencc::SimpleConverter toSimplified("t2s.json");
        return toSimplified;
    }
    static const opencc::SimpleConverter toTraditional("s2tw.json");
    return toTraditional;
}

}  // namespace

// Line by line, because OpenCC stops at a NUL and measures the rest of its input again at every step.
QString convertText(const QString& text, ConvType type) {
    const opencc::SimpleConverter& converter = converterFor(type);
    const std::string input = text.toStdString();
    std::string output;
    output.reserve(input.size());
    for (auto start = input.begin(); start != input.end();) {
        const auto end = std::find_if(start, input.end(), [](char c) { return c == '\n' || c == '\0'; });
        output += converter.Convert(std::string(start, end));
        start = end;
        if (start != input.end()) output += *start++;
    }
    return QString::fromStdString(output);
}

}  // namespace qoru::companion
