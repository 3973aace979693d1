/*
 * Makes a fixed catalogue of invented books and derives chapter titles and text from the book id
 * and chapter number alone, so repeated calls agree and nothing is stored per chapter. The list is
 * built on first use and then shared by reference, while a search works on a copy.
 */
#include "support/sample_books.h"

#include "utils/text.h"

namespace qoru::sample {

namespace {

constexpr int kParagraphCount = 30;

const QStringList kPlaces = {u"青石镇"_s, u"北海"_s, u"长风渡"_s, u"云梦泽"_s, u"落星原"_s, u"南山"_s};
const QStringList kSubjects = {u"剑客"_s, u"旧事"_s, u"来信"_s, u"灯塔"_s};
const QStringList kAuthors = {u"林小舟"_s, u"沈知秋"_s, u"顾远山"_s, u"白一禾"_s, u"许听澜"_s};
const QStringList kEvents = {u"出发"_s, u"夜雨"_s, u"故人"_s, u"渡口"_s, u"迷路"_s, u"重逢"_s, u"远方"_s};
const QStringList kSentences = {
    u"天还没有亮，街上的灯已经一盏一盏地熄了。"_s,
    u"他把信又读了一遍，然后仔细折好，放回贴身的口袋里。"_s,
    u"“再往前走十里就是渡口，”老人说，“过了河，就别回头。”"_s,
    u"风从山口吹过来，带着松针和雨水的气味。"_s,
    u"谁也没有说话，只有炉子上的水壶轻轻地响着。"_s,
    u"她忽然想起许多年前的那个下午，也是这样的云，这样的光。"_s,
    u"路比想象的更长，可是每走一步，心里就踏实一分。"_s,
};

const QString& pick(const QStringList& choices, qsizetype number) {
    // Wraps round, so number 7 of seven choices is the first again. `number` must not be negative,
    // which is why chapters have to count from 1.
    return choices[number % choices.size()];
}

QList<Book> makeBooks() {
    QList<Book> made;
    for (const QString& place : kPlaces) {
        for (const QString& subject : kSubjects) {
            const int index = static_cast<int>(made.size());
            // Subjects and genres both number four, so the index ties each subject to one genre:
            // 剑客 is 武侠 in all six places.
            made.append({index + 1, place + u'的' + subject, pick(kAuthors, index), pick(genres(), index),
                         u"一个发生在%1的故事。"_s.arg(place) + pick(kSentences, index)});
        }
    }
    return made;
}

}  // namespace

const QList<Book>& books() {
    static const QList<Book> all = makeBooks();
    return all;
}

const QStringList& genres() {
    static const QStringList all = {u"武侠"_s, u"历史"_s, u"都市"_s, u"科幻"_s};
    return all;
}

const Book& book(int id) {
    return books()[id >= 1 && id <= books().size() ? id - 1 : 0];
}

QList<Book> booksMatching(const QString& text) {
    QList<Book> found = books();
    found.removeIf([&](const Book& book) {
        return !book.title.contains(text) && !book.author.contains(text) && !book.genre.contains(text);
    });
    return found;
}

QString chapterTitle(int chapter) {
    return u"第%1章 %2"_s.arg(chapter).arg(pick(kEvents, chapter - 1));
}

QStringList paragraphs(const Book& book, int chapter) {
    QStringList texts = {u"这是《%1》的第%2章。"_s.arg(book.title).arg(chapter)};
    for (int number = 1; number < kParagraphCount; ++number) {
        QString text;
        // Gives one to four sentences, two apart in the list: for book 1, chapter 1, paragraph 1
        // they are numbers 3 and 5.
        for (int sentence = 0; sentence <= number % 4; ++sentence) {
            text += pick(kSentences, book.id + chapter + number + 2 * sentence);
        }
        texts.append(text);
    }
    return texts;
}

}  // namespace qoru::sample
