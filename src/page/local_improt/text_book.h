#pragma once

#include <QStringList>

#include "page/local_improt/book_chapter.h"

namespace qoru {

/// Cuts a text at headings such as "第一章 起". What stands before the first is a chapter named "null",
/// and a text without any is one chapter named `bookName`. Every line end of the text, CR LF and CR alone
/// among them, becomes LF in the chapters.
QList<BookChapter> parseText(const QString& text, const QString& bookName);

/// A chapter's paragraphs. They end at a line break or at two white-space characters, and are not indented;
/// a preformatted line stays whole.
QStringList paragraphsOf(QStringView text);

}  // namespace qoru
