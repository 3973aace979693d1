/*
 * Follows the header and footer texts of a refreshing list through loads that the test finishes by
 * hand, and checks that the list model changes its rows without a reset. Refreshing and loading
 * share one handler, which adds an open result to a list, so the last entry belongs to the latest
 * call. Completing or failing an entry plays the server's part.
 */
#include "widget/refresh_controller.h"

#include <QAbstractItemModelTester>

#include "support/testing.h"
#include "utils/async.h"
#include "widget/list_model.h"

namespace qoru {
namespace {

class RefreshControllerTest : public testing::Test {
protected:
    bool says(RefreshIndicator* indicator, const QString& text) const {
        return waitUntil([&] { return indicator->text() == text; });
    }

    std::vector<Completer<LoadResult>> loads;
    // Adds one entry for each call, so the size of loads also tells how many requests went out.
    const RefreshController::Handler handler = [this] { return loads.emplace_back().future(); };
    RefreshController controller{handler, handler};
};

TEST_F(RefreshControllerTest, ShowsEachResult) {
    const struct {
        LoadResult result;
        QString header, footer;
    } cases[] = {
        {LoadResult::success, "刷新完成", "加载完毕"},
        {LoadResult::noMore, "没有更多数据", "没有更多数据"},
        {LoadResult::fail, "刷新失败", "加载失败"},
    };
    for (const auto& c : cases) {
        controller.refresh();
        EXPECT_EQ(controller.header()->text(), "刷新中...");
        // A refresh resets the footer, whatever the round before left there, be it noMore or a
        // failure.
        EXPECT_EQ(controller.footer()->text(), "上拉加载");
        loads.back().complete(c.result);
        EXPECT_TRUE(says(controller.header(), c.header));
        controller.load();
        EXPECT_EQ(controller.footer()->text(), "正在加载...");
        loads.back().complete(c.result);
        EXPECT_TRUE(says(controller.footer(), c.footer));
    }
    EXPECT_TRUE(says(controller.header(), "下拉刷新"));
}

TEST_F(RefreshControllerTest, TheUserWaitsForALoadButANewSearchOvertakesIt) {
    const ToastSpy toasts;
    controller.load();
    controller.load();
    controller.refresh();
    // While the first load runs, neither the second load nor the refresh may call the handler.
    ASSERT_EQ(loads.size(), 1);

    // Unlike refresh, this starts beside the running load and makes that one stale. The error of
    // the stale load is dropped without a toast, and just the newer one is reported.
    auto refreshing = controller.callRefresh();
    loads[0].fail(Error("stale"));
    loads[1].fail(Error("down"));
    await(std::move(refreshing));
    EXPECT_EQ(controller.header()->text(), "刷新失败");
    EXPECT_EQ(controller.footer()->text(), "上拉加载");
    EXPECT_THAT(toasts.messages, testing::ElementsAre("加载错误!down"));
}

TEST(ListModel, UpdatesInPlaceWithoutAReset) {
    ListModel<int> model({{"double", [](int n) { return 2 * n; }}});
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QObject::connect(&model, &QAbstractItemModel::modelReset, [] { ADD_FAILURE(); });
    // Covers growing, shrinking, emptying and filling from empty, with the model tester checking
    // the signals on the way.
    for (const std::vector<int>& rows : {std::vector{1, 2}, {3, 4, 5}, {6}, {}, {7}}) {
        model.update(rows);
        EXPECT_EQ(model.rows(), rows);
    }
    EXPECT_EQ(model.index(0).data(model.roleNames().key("double")).toInt(), 14);
    // One row is left, so index 1 is out of range and gives null.
    EXPECT_EQ(model.at(1), nullptr);
}

}  // namespace
}  // namespace qoru
