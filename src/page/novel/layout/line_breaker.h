#pragma once

#include <QTextLayout>

#include <vector>

namespace qoru {

/// How the reader's text is shaped, for breaking lines and for drawing them alike.
QTextOption readerTextOption();

/// Breaks paragraphs into lines, in a time that is linear in their length.
class LineBreaker {
public:
    struct Line {
        int start;
        int length;
        double width;  ///< Without the white space at its end.
    };

    explicit LineBreaker(QFont font);

    /// The lines hold the whole text in order, each one character at least, however narrow the width.
    /// An empty text is one empty line.
    std::vector<Line> breakLines(const QString& text, double firstWidth, double width);

private:
    QTextLayout layout_;
};

}  // namespace qoru
