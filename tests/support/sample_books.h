#pragma once

#include <QStringList>

// The made-up works that every sample site offers. Books and chapters count from 1.

namespace qoru::sample {

struct Book {
    int id = 0;
    QString title;
    QString author;
    QString genre;
    QString description;
};

inline constexpr int kChapterCount = 45;

/// 24 books, six in each genre.
const QList<Book>& books();
const QStringList& genres();

/// The first book for an id that names none.
const Book& book(int id);

/// Those whose title, author or genre contains the text.
QList<Book> booksMatching(const QString& text);

QString chapterTitle(int chapter);

/// Enough for several screens, and different for each chapter.
QStringList paragraphs(const Book& book, int chapter);

}  // namespace qoru::sample
