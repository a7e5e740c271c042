/*
 * Sends replies to command v001 through the shared fixture and checks which fields reach the
 * status JSON. A zero ret stores msg, a non-zero one stores limit, and neither clears what the
 * other left behind. The steps of the first test build on one another, so their order matters.
 */
#include "net/VoucherCommand.h"

#include <gtest/gtest.h>

#include "tests/net/ReplyLinkFixture.h"

using replytest::ret;

namespace {

class VoucherCommandTest : public replytest::ReplyLinkTest {};

}  // namespace

TEST_F(VoucherCommandTest, SuccessKeepsTheMessageAndFailuresTheLimit) {
    ASSERT_TRUE(deliver("v001", R"({"ret":0,"msg":"100礼包已到账","limit":9})"));
    EXPECT_EQ(ret("v001"), 0);
    EXPECT_EQ(status["msg"], Json::Value("100礼包已到账"));
    EXPECT_FALSE(json::has(status, "limit"));  // only a failure stores the limit

    ASSERT_TRUE(deliver("v001", R"({"ret":5,"limit":3,"msg":"other"})"));
    EXPECT_EQ(ret("v001"), 5);
    EXPECT_EQ(status["limit"], Json::Value(3));
    EXPECT_EQ(status["msg"], Json::Value("100礼包已到账"));  // an earlier redemption's message stays

    // Neither a missing limit nor a null one replaces the 3 stored by the ret 5 reply.
    ASSERT_TRUE(deliver("v001", R"({"ret":4})"));
    EXPECT_EQ(ret("v001"), 4);
    EXPECT_EQ(status["limit"], Json::Value(3));
    ASSERT_TRUE(deliver("v001", R"({"ret":7,"limit":null})"));
    EXPECT_EQ(ret("v001"), 7);
    EXPECT_EQ(status["limit"], Json::Value(3));

    // A success without a message stores null.
    ASSERT_TRUE(deliver("v001", R"({"ret":0})"));
    EXPECT_EQ(ret("v001"), 0);
    EXPECT_TRUE(json::has(status, "msg"));
    EXPECT_TRUE(status["msg"].isNull());
}

TEST_F(VoucherCommandTest, RepliesThatDoNotParseOrAreNoObjectWriteNothing) {
    for (const char* body : {"{\"ret\":0,", "[0]"}) {
        // The first body is cut short, the second is a valid array; deliver() returns true for
        // both, so the failure shows only in ret.
        ASSERT_TRUE(deliver("v001", body));
        EXPECT_EQ(ret("v001"), -1) << body;
        EXPECT_FALSE(json::has(status, "msg"));
    }
}
