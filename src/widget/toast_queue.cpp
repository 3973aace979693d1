/*
 * Plays posted messages as a series of timed states driven by one single-shot timer: a message in
 * view, then a pause, then the next entry that waits. The timer runs through both states, so
 * post() may take a stopped timer to mean that nothing is shown and nothing waits. Once a summary
 * exists it is the only entry in waiting_, and new messages go into it until advance() brings it
 * into view.
 */
#include "widget/toast_queue.h"

#include <numeric>

#include "utils/text.h"
#include "utils/toasts.h"

namespace qoru {
namespace {

/// A line of a summary is cut there, so that the summary stays a short list.
constexpr qsizetype kSummedLineLength = 40;

QString withCount(const QString& message, int count) {
    return count > 1 ? u"%1 (×%2)"_s.arg(message).arg(count) : message;
}

}  // namespace

QString ToastQueue::Entry::text() const {
    if (!isSummary) return withCount(lines.front().message, lines.front().count);
    QStringList shown{u"%1 条消息:"_s.arg(total)};
    for (const Line& line : lines) {
        const QString message = line.message.simplified();
        const bool cut = message.size() > kSummedLineLength;
        shown.append(withCount(cut ? message.left(kSummedLineLength) + u'…' : message, line.count));
    }
    // A message that found no room among the lines is counted in total alone. With five lines of
    // count 1 and a total of 7, the sum is 5 and the dots are added.
    const int listed =
        std::accumulate(lines.cbegin(), lines.cend(), 0, [](int sum, const Line& line) { return sum + line.count; });
    if (listed < total) shown.append(u"……"_s);
    return shown.join(u'\n');
}

ToastQueue::ToastQueue(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.callOnTimeout(this, &ToastQueue::advance);
    connect(&Toasts::instance(), &Toasts::posted, this, &ToastQueue::post);
}

void ToastQueue::post(const QString& message) {
    if (showing_ && countRepeat(*inView_, message)) {
        // The timer is left alone, so a repeat raises the count without lengthening the time in
        // view.
        text_ = inView_->text();
        emit changed();
        return;
    }
    for (Entry& entry : waiting_) {
        if (countRepeat(entry, message)) return;
    }
    if (!timer_.isActive()) {
        show({.lines = {{message}}});
    } else if (!waiting_.empty() && waiting_.back().isSummary) {
        sumUp(message);
    } else if (waiting_.size() >= kMostWaiting) {
        static_assert(kMostWaiting < kSummedLines, "a summary lists the messages that waited");
        // Starts from 0 because the totals of the waiting entries are added up: counts of 1, 2 and
        // 1 give 4, and sumUp() then makes it 5.
        Entry summary{.total = 0, .isSummary = true};
        for (Entry& entry : waiting_) {
            summary.total += entry.total;
            summary.lines.insert(summary.lines.end(), entry.lines.begin(), entry.lines.end());
        }
        waiting_ = {std::move(summary)};
        sumUp(message);
    } else {
        waiting_.push_back({.lines = {{message}}});
    }
}

bool ToastQueue::countRepeat(Entry& entry, const QString& message) {
    const auto line = std::ranges::find(entry.lines, message, &Line::message);
    if (line == entry.lines.end()) return false;
    ++line->count;
    ++entry.total;
    return true;
}

void ToastQueue::sumUp(const QString& message) {
    Entry& summary = waiting_.back();
    ++summary.total;
    if (summary.lines.size() < kSummedLines) summary.lines.push_back({message});
}

void ToastQueue::advance() {
    timer_.stop();  // When a test calls it.
    if (showing_) {
        showing_ = false;
        // text_ keeps its value, so that the overlay still has something to draw while it fades
        // out. A repeat posted during the pause is queued as a new message.
        inView_.reset();
        timer_.start(kPauseMilliseconds);
        emit changed();
    } else if (!waiting_.empty()) {
        Entry next = std::move(waiting_.front());
        waiting_.pop_front();
        show(std::move(next));
    }
}

void ToastQueue::show(Entry entry) {
    inView_ = std::move(entry);
    text_ = inView_->text();
    showing_ = true;
    timer_.start(Toasts::showingTime(text_));
    emit changed();
}

}  // namespace qoru
