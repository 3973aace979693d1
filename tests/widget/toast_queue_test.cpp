/*
 * Steps a toast queue by hand, without timers, and checks order, counting of repeats and
 * summaries. The queue alternates between showing a message and a pause, and its interval tells
 * how long the present state should last. A test posts messages and then plays the queue out,
 * which adds these intervals up and collects the texts.
 */
#include "widget/toast_queue.h"

#include <gtest/gtest.h>

#include "utils/toasts.h"
#include "utils/utils.h"

namespace qoru {
namespace {

/// The time from now until the overlay is empty, and the messages in view on the way.
std::pair<int, QStringList> playOut(ToastQueue& queue) {
    int time = 0;
    QStringList shown;
    // The limit of 1000 steps ends the loop even if the queue should not become idle.
    for (int step = 0; step < 1000 && !queue.isIdle(); ++step) {
        if (queue.isShowing()) shown.append(queue.text());
        time += queue.interval();
        queue.advance();
    }
    return {time, shown};
}

TEST(ToastQueue, ShowsEachMessageForItsTimeInTurn) {
    ToastQueue queue;
    EXPECT_FALSE(queue.isShowing());
    // Posted through the utilities, and yet it arrives in this queue, ahead of the direct post.
    Utils::toast(u"恢复历史失败!格式不正确"_s);
    queue.post(u"恢复失败!history.json"_s);
    EXPECT_TRUE(queue.isShowing());
    EXPECT_EQ(queue.text(), u"恢复历史失败!格式不正确"_s) << "the second waits";
    EXPECT_EQ(queue.interval(), Toasts::showingTime(queue.text()));

    queue.advance();
    EXPECT_FALSE(queue.isShowing());
    EXPECT_EQ(queue.text(), u"恢复历史失败!格式不正确"_s) << "it keeps its text while it fades";
    EXPECT_EQ(queue.interval(), ToastQueue::kPauseMilliseconds);
    queue.advance();
    EXPECT_EQ(queue.text(), u"恢复失败!history.json"_s);
    EXPECT_EQ(playOut(queue).second, QStringList{u"恢复失败!history.json"_s});

    queue.post(u"备份成功"_s);
    EXPECT_TRUE(queue.isShowing() && queue.text() == u"备份成功"_s) << "an idle overlay shows at once";
}

TEST(ToastQueue, CountsRepeatsInPlaceOfShowingThemAgain) {
    ToastQueue queue;
    // The first message is already in view when its repeat comes, so its count changes in place.
    // The waiting b is counted to 3 and keeps its turn before c.
    for (const char* message : {"a", "b", "a", "b", "c", "b"}) queue.post(QString::fromUtf8(message));
    EXPECT_EQ(queue.text(), "a (×2)");
    EXPECT_EQ(playOut(queue).second, (QStringList{"a (×2)", "b (×3)", "c"}));
}

TEST(ToastQueue, SumsUpABurstSoThatItIsReadInSeconds) {
    ToastQueue queue;
    for (int i = 1; i <= 2000; ++i) queue.post(u"书%1 章节更新超时"_s.arg(i));
    queue.post(u"书2000 章节更新超时"_s);
    EXPECT_EQ(queue.waiting(), 1);

    const auto [time, shown] = playOut(queue);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], u"书1 章节更新超时"_s);
    const QStringList summary = shown[1].split('\n');
    // The first message shows at once. The other 1999 and the repeat of the last make 2000.
    EXPECT_EQ(summary.first(), u"2000 条消息:"_s);
    EXPECT_EQ(summary.mid(1, ToastQueue::kSummedLines),
              (QStringList{u"书2 章节更新超时"_s, u"书3 章节更新超时"_s, u"书4 章节更新超时"_s, u"书5 章节更新超时"_s,
                           u"书6 章节更新超时"_s}));
    EXPECT_EQ(summary.last(), u"……"_s);
    EXPECT_LE(time, 15'000);

    // A long message is cut in a summary, and a few waiting messages are not summed up.
    for (const QString& message : {u"x"_s, u"y"_s, QString(100, u'长'), u"z"_s, u"w"_s}) queue.post(message);
    const QStringList lines = playOut(queue).second;
    ASSERT_EQ(lines.size(), 2);
    // The first message, x, is in view and the other four are summed up. The text of 100
    // characters keeps 40 and gets an ellipsis.
    EXPECT_EQ(lines[1], u"4 条消息:\ny\n"_s + QString(40, u'长') + u"…\nz\nw"_s);
}

}  // namespace
}  // namespace qoru
