/*
 * Measures what the program's own HTTP path costs over plain libcurl. A test site in a background
 * thread serves one page of 50,000 bytes; in nine rounds a bare libcurl loop and the program's
 * fetch each get it 1,000 times in turn. A last run starts 200 fetches together and waits for all
 * of them. A page of any other length stops the program.
 */
#include <QEventLoop>
#include <QThread>

#include <curl/curl.h>

#include <algorithm>
#include <future>

#include "api/http/analyze_url.h"
#include "support/bench.h"
#include "support/network.h"
#include "support/test_site.h"
#include "utils/async.h"

namespace qoru {
namespace {

constexpr int kRequests = 1000;
constexpr qsizetype kPageSize = 50'000;

/// A site on a thread of its own, so that it serves both clients alike.
class BackgroundSite {
public:
    BackgroundSite() {
        std::promise<QString> listening;
        thread_.reset(QThread::create([&listening] {
            // Lives on the stack of the thread's function, so it is created, used and destroyed in
            // that one thread, and goes when the loop ends.
            TestSite site;
            site.route(u"/page"_s, SiteReply::bytes(QByteArray(kPageSize, 'x'), "text/html"));
            QEventLoop loop;
            // Fires only once the loop runs. The constructor therefore returns with a site that
            // can answer, and with a loop that quit() in the destructor can end.
            QTimer::singleShot(0, &site, [&] { listening.set_value(site.url(u"/page"_s)); });
            loop.exec();
        }));
        auto url = listening.get_future();
        thread_->start();
        // Blocks until the site's thread has handed over its URL.
        url_ = url.get();
    }

    ~BackgroundSite() {
        thread_->quit();
        thread_->wait();
    }

    const QString& url() const { return url_; }

private:
    std::unique_ptr<QThread> thread_;
    QString url_;
};

void requireWhole(const QByteArray& page) {
    if (page.size() != kPageSize) qFatal("a page did not arrive whole");
}

void fetchWithBareCurl(const QString& url) {
    // libcurl passes 1 as the second argument and the number of bytes as the third. A return value
    // other than that number would make it abort the transfer.
    const curl_write_callback append = [](char* bytes, size_t, size_t size, void* page) {
        static_cast<QByteArray*>(page)->append(bytes, qsizetype(size));
        return size;
    };
    // One handle serves all requests, which lets libcurl keep the connection open from one to the
    // next.
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append);
    for (int i = 0; i < kRequests; ++i) {
        QByteArray page;
        // Set anew for each request, as the page before it is gone by now.
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &page);
        curl_easy_perform(handle);
        requireWhole(page);
    }
    curl_easy_cleanup(handle);
}

QCoro::Task<> fetchInTurn(QString url, int count) {
    const SiteRule rule;
    for (int i = 0; i < count; ++i) {
        const HttpResponse response = co_await AnalyzeUrl::urlRuleParser(url, rule);
        requireWhole(response.data);
    }
}

// Takes a copy, because it sorts. Nine figures give the one at index 4; an empty list is not
// allowed.
double median(std::vector<double> figures) {
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

QORU_BENCH(httpRequests) {
    startNetwork();
    const BackgroundSite site;

    // In pairs, so that both sides of a ratio meet the same load.
    std::vector<double> ours;
    std::vector<double> ratios;
    for (int round = 0; round < 9; ++round) {
        const double bare = bench::milliseconds([&] { fetchWithBareCurl(site.url()); });
        ours.push_back(bench::milliseconds([&] { await(fetchInTurn(site.url(), kRequests)); }));
        // 150 ms against 100 ms gives 1.5. The median is taken of these ratios, not of the two
        // times separately.
        ratios.push_back(ours.back() / bare);
    }
    bench::note(u"HTTP: 1,000 GETs of 50 KB in turn"_s, median(ours), u"ms"_s);
    bench::report(u"HTTP: the same against a bare libcurl loop"_s, median(ratios), 2, u"x"_s);

    const double atOnce = bench::milliseconds([&] {
        std::vector<QCoro::Task<>> running;
        running.reserve(200);
        // A task starts as it is called, so all the requests have been started before the first is
        // awaited.
        for (int i = 0; i < 200; ++i) running.push_back(fetchInTurn(site.url(), 1));
        for (auto& request : running) await(std::move(request));
    });
    bench::note(u"HTTP: 200 GETs at once, all complete"_s, atOnce, u"ms"_s);
}

}  // namespace
}  // namespace qoru
