#include "platform/share/ShareSdk.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using share::ShareSdk;
using share::TextMap;

struct Fired {
    int state;
    int platform;
    TextMap info;
};

class ShareSdkTest : public ::testing::Test {
protected:
    // Resetting on both sides matters because the callbacks capture test locals by reference and
    // must not outlive them.
    void SetUp() override { ShareSdk::reset(); }
    void TearDown() override { ShareSdk::reset(); }
};

TEST_F(ShareSdkTest, RecordsTheMenuAndFiresAnyStateOnTheLatestCallback) {
    EXPECT_FALSE(ShareSdk::fireResult(share::kStateSuccess, 23)) << "no menu shown yet";

    std::vector<Fired> first, second;
    const TextMap content{{"title", "最近在玩一个超酷的游戏"}, {"type", "2"}, {"image", "/w/share.jpg"}};
    ShareSdk::showShareMenu({23, 2, 1}, content, {560, 700}, 8,
                            [&](int s, int p, const TextMap& info, const TextMap&) {
                                first.push_back({s, p, info});
                            });
    ASSERT_EQ(1u, ShareSdk::requests().size());
    const auto& request = ShareSdk::requests()[0];
    EXPECT_EQ((std::vector<int>{23, 2, 1}), request.platforms);
    EXPECT_EQ(content, request.content);
    EXPECT_EQ(engine::Point(560, 700), request.anchor);
    EXPECT_EQ(8, request.arrowDirection);

    // The braces make each element an int so the list has one type; 42 checks that a bare number
    // arrives unchanged too.
    for (int state : {int{share::kStateBegin}, int{share::kStateSuccess}, int{share::kStateFail},
                      int{share::kStateCancel}, 42}) {
        EXPECT_TRUE(ShareSdk::fireResult(state, 2, {{"k", "v"}}));
    }
    ASSERT_EQ(5u, first.size());
    EXPECT_EQ(42, first[4].state);
    EXPECT_EQ(2, first[4].platform);
    EXPECT_EQ((TextMap{{"k", "v"}}), first[4].info);

    ShareSdk::showShareMenu({1}, {}, {0, 0}, 0, [&](int s, int p, const TextMap&, const TextMap&) {
        second.push_back({s, p, {}});
    });
    EXPECT_TRUE(ShareSdk::fireResult(share::kStateSuccess, 1));
    EXPECT_EQ(5u, first.size());
    ASSERT_EQ(1u, second.size());
    // The second menu replaces the callback but adds to the request list, so both requests remain.
    EXPECT_EQ(2u, ShareSdk::requests().size());
}

TEST_F(ShareSdkTest, CallbackFailuresAreDroppedAndMissingCallbacksReportFalse) {
    int calls = 0;
    ShareSdk::showShareMenu({23}, {}, {0, 0}, 8, [&](int, int, const TextMap&, const TextMap&) {
        ++calls;
        throw std::runtime_error("callback broke");
    });
    // The throw must stay inside fireResult, which still returns true because a callback did run.
    EXPECT_NO_THROW(EXPECT_TRUE(ShareSdk::fireResult(share::kStateSuccess, 23)));
    EXPECT_EQ(1, calls);

    // A callback that opens another menu while it runs.
    ShareSdk::reset();
    ShareSdk::showShareMenu({23}, {}, {0, 0}, 8, [&](int, int, const TextMap&, const TextMap&) {
        ++calls;
        // Each nested call replaces the callback that is still running, and twenty of them make
        // the request list grow under it. The last one leaves a null callback, hence the false
        // below.
        for (int i = 0; i < 20; ++i) ShareSdk::showShareMenu({1}, {}, {0, 0}, 8, nullptr);
    });
    EXPECT_TRUE(ShareSdk::fireResult(share::kStateSuccess, 23));
    EXPECT_EQ(2, calls);
    EXPECT_FALSE(ShareSdk::fireResult(share::kStateSuccess, 1)) << "the latest menu has no callback";
}

}  // namespace
