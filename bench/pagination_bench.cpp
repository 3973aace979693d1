/*
 * Measures the reader's pagination against a bare QTextLayout pass over the same paragraphs, in
 * the same font and width, and then against itself on a text 100 times as long. The first ratio
 * shows what pagination adds to plain line breaking, the others whether the cost of a character
 * stays level.
 */
#include <QTextLayout>

#include "database/profile.h"
#include "page/novel/layout/paginator.h"
#include "support/bench.h"
#include "support/prose.h"

namespace qoru {
namespace {

constexpr QSizeF kView{360, 640};

void plainPass(const QStringList& paragraphs, const ReadSetting& setting) {
    const QFont font = setting.bodyFont();
    const double width = setting.textArea(kView).width();
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        // The width decides how much text a line takes, so it has to be set before the next line
        // is created. An invalid line means that the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
        layout.endLayout();
    }
}

QORU_BENCH(pagination) {
    const ReadSetting setting = ReadSetting::fromProfile(Profile::instance());
    const auto paginating = [&](int runs, const QStringList& paragraphs) {
        const ChapterText text{.name = u"第一章"_s, .content = paragraphs};
        return bench::medianMilliseconds(runs, [&] { benchmark::DoNotOptimize(buildSpans(text, setting, kView, {})); });
    };
    const QStringList chapter = prose(10'000);
    const double plain = bench::medianMilliseconds(51, [&] { plainPass(chapter, setting); });
    const double ours = paginating(51, chapter);
    bench::note(u"Pagination: 10,000 characters"_s, ours, u"ms"_s);
    bench::report(u"Pagination: the same against a plain QTextLayout pass"_s, ours / plain, 2, u"x"_s);
    // Divided by 100, the long run becomes the cost of 10,000 characters: with 4 ms for the short
    // text, 480 ms gives 4.8 ms and a ratio of 1.2.
    bench::report(u"Pagination: a character of 1,000,000 against one of 10,000"_s,
                  paginating(3, prose(1'000'000)) / 100 / ours, 1.5, u"x"_s);
    bench::report(u"Pagination: the same in one paragraph"_s, paginating(3, prose(1'000'000, 1'000'000)) / 100 / ours,
                  1.5, u"x"_s);
}

}  // namespace
}  // namespace qoru
