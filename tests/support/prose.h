#pragma once

#include <QRandomGenerator>
#include <QStringList>

namespace qoru {

/// That many characters of Chinese without a meaning: 3,000 different ideographs, with punctuation.
inline QStringList prose(int characters, int paragraphLength = 100, quint32 seed = 1) {
    QRandomGenerator random(seed);
    QStringList paragraphs;
    for (; characters > 0; characters -= paragraphLength) {
        QString& paragraph = paragraphs.emplace_back(std::min(characters, paragraphLength), u'。');
        for (qsizetype i = 0; i + 1 < paragraph.size(); ++i) {
            paragraph[i] = i % 13 == 9 ? u'，' : char16_t(0x4E00 + 6 * random.bounded(3000));
        }
    }
    return paragraphs;
}

}  // namespace qoru
