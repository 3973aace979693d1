#pragma once

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace qoru {

/// That many characters of Chinese without a meaning: punctuation and 3,000 different ideographs, which
/// are as unevenly frequent as in real text.
inline QStringList prose(int characters, int paragraphLength = 100, quint32 seed = 1) {
    QRandomGenerator random(seed);
    QStringList paragraphs;
    for (; characters > 0; characters -= paragraphLength) {
        QString& paragraph = paragraphs.emplace_back(std::min(characters, paragraphLength), u'。');
        for (qsizetype i = 0; i + 1 < paragraph.size(); ++i) {
            paragraph[i] = i % 13 == 9 ? u'，' : char16_t(0x4E00 + 6 * int(std::pow(3000, random.generateDouble())));
        }
    }
    return paragraphs;
}

}  // namespace qoru
