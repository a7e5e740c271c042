/*
 * Checks how reply codes travel from a message to the handler registered for them. A local helper
 * picks the command family by the first letter of the code and passes it a copy of the message,
 * while a table pairs each code with the family method that can also be called directly with a
 * body. Most tests swap in recording handlers and compare the codes and bodies these collect. The
 * registration tables sit behind static functions and outlive a test, so a test that registers a
 * handler by hand saves the earlier one and puts it back before its captured locals go away.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "net/Message.h"
#include "tests/net/RecordingHandlers.h"

namespace {

// Pairs a code with the method that serves it. The plain function pointer accepts only static
// members, so a method turned into an instance method stops this table from compiling.
struct Routed {
    const char* code;
    void (*method)(const std::string&);
};

// Every code each family routes, with its named method.
const Routed kRouted[] = {
    {"i001", &AuthCommand::setAnnouncement},
    {"i002", &AuthCommand::regNewUser},
    {"i003", &AuthCommand::getSignInBonus},
    {"i004", &AuthCommand::regGameServer},
    {"i005", &AuthCommand::loginGameServer},
    {"i006", &AuthCommand::getAllGameAccount},
    {"i007", &AuthCommand::getGameGroupMessage},
    {"i514", &AuthCommand::iosDureLogin},
    {"i515", &AuthCommand::iosQzLogin},
    {"s001", &ClubCommand::getClubInfo},
    {"s002", &ClubCommand::enchanceClubFacility},
    {"s003", &ClubCommand::enchanceClubArena},
    {"s004", &ClubCommand::getScout},
    {"s007", &ClubCommand::singInFromList},
    {"s008", &ClubCommand::useIqCard},
    {"s009", &ClubCommand::playerAbroad},
    {"s010", &ClubCommand::useAgeCard},
    {"s011", &ClubCommand::sellPlayer},
    {"s012", &ClubCommand::getTransferList},
    {"s015", &ClubCommand::iqCardConfrim},
    {"s016", &ClubCommand::getScoutTtl},
    {"s018", &ClubCommand::removeFromList},
    {"s019", &ClubCommand::expandClubSize},
    {"s020", &ClubCommand::sellPlayerV2},
    {"s099", &ClubCommand::playerInherit},
    {"s111", &ClubCommand::preSellPlyaer},
    {"g001", &MatchupCommand::setMatchup},
    {"g002", &MatchupCommand::setSchedule},
    {"g003", &MatchupCommand::setTournament},
    {"g004", &MatchupCommand::getGroupedMatchRank},
    {"g005", &MatchupCommand::groupedMatchSignin},
    {"g006", &MatchupCommand::getStageGameInfo},
    {"p001", &TradeCommand::tradeSno},
    {"p002", &TradeCommand::playerSwap},
    {"p003", &TradeCommand::exchangeInfo},
    {"p004", &TradeCommand::exchangeHonorPoint},
    {"a001", &UtilsCommand::getAp},
    {"a002", &UtilsCommand::buyAp},
    {"a003", &UtilsCommand::getAllSMS},
    {"a005", &UtilsCommand::findFriend},
    {"a006", &UtilsCommand::sendFriendRequest},
    {"a007", &UtilsCommand::getFriendList},
    {"a008", &UtilsCommand::accpetFriendRequest},
    {"a009", &UtilsCommand::removeFirend},
    {"a010", &UtilsCommand::friendRequestList},
    {"a011", &UtilsCommand::chargeClubState},
    {"a014", &UtilsCommand::getNewsReport},
    {"a015", &UtilsCommand::milestoneStoreage},
    {"a888", &UtilsCommand::appleIAPCode},
    {"v001", &VoucherCommand::exchangeDemoVoucher},
    {"t001", &TeamCommand::getAllMemebers},
    {"t002", &TeamCommand::setStartLineup},
    {"t003", &TeamCommand::setFormationAndTactics},
    {"t004", &TeamCommand::playerTrainning},
    {"t005", &TeamCommand::getStartLineup},
    {"t006", &TeamCommand::getPlayer},
    {"t007", &TeamCommand::getCardsInfo},
    {"t008", &TeamCommand::setupTeam},
    {"t010", &TeamCommand::getSpecifiedPlayers},
    {"x001", &SponsorCommand::getAvailbaleSponsores},
    {"x002", &SponsorCommand::getSponsor},
    {"x003", &SponsorCommand::getStates},
};

// Copies the message first because the families take a pointer to a non-const one. An unknown
// letter fails the test, but FAIL() returns from this helper only, so the calling test carries on
// with its next code.
void runTask(const Message& message) {
    Message copy = message;
    switch (message.getCode()[0]) {
        case 'a':
            UtilsCommand::runTask(&copy);
            break;
        case 'g':
            MatchupCommand::runTask(&copy);
            break;
        case 'i':
            AuthCommand::runTask(&copy);
            break;
        case 'p':
            TradeCommand::runTask(&copy);
            break;
        case 's':
            ClubCommand::runTask(&copy);
            break;
        case 't':
            TeamCommand::runTask(&copy);
            break;
        case 'v':
            VoucherCommand::runTask(&copy);
            break;
        case 'x':
            SponsorCommand::runTask(&copy);
            break;
        default:
            FAIL() << "no family";
    }
}

}  // namespace

// Each table entry leaves exactly two calls, the routed one and then the direct one, so entry i
// owns calls 2 * i and 2 * i + 1. For example "s001" is entry 9 and its calls are 18 and 19.
TEST(Commands, EveryRoutedCodeReachesItsMethodAndItsHandler) {
    std::vector<std::string> codes;
    for (const Routed& r : kRouted) codes.push_back(r.code);
    RecordingHandlers handlers(codes);
    for (const Routed& r : kRouted) {
        runTask(Message(r.code, std::string("{\"from\":\"") + r.code + "\"}"));
        r.method(std::string("[\"direct\",\"") + r.code + "\"]");
        r.method(std::string("direct ") + r.code);  // not JSON: no handler runs
    }
    // Must stay an ASSERT: the loop below indexes the calls by position and would read past the
    // end if some were absent.
    ASSERT_EQ(handlers.calls.size(), 2 * codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(handlers.calls[2 * i].first, codes[i]);
        EXPECT_EQ(handlers.calls[2 * i].second, "{\"from\":\"" + codes[i] + "\"}");
        EXPECT_EQ(handlers.calls[2 * i + 1].second, "[\"direct\",\"" + codes[i] + "\"]");
    }
}

TEST(Commands, UnroutedNumbersAndMalformedCodesAreIgnored) {
    // Records "s001" and "a001" because a lenient number parser would land there: "s 01", "s1x1"
    // and "a01" all read as 1 if the parser skips blanks, stops at the first non-digit or accepts
    // two digits.
    RecordingHandlers handlers({"s001", "a001", "i005"});
    // Numbers no family routes, codes without three digits, and "i999" (sent, never handled).
    const char* ignored[] = {"s005", "s000", "s1x1", "s 01", "s-01", "i999", "a018", "x005", "s013", "a01"};
    for (const char* code : ignored) runTask(Message(code, "{}"));
    EXPECT_TRUE(handlers.calls.empty());
    // The number is given only for a letter followed by exactly three digits, leading zeros
    // included; two digits, four digits or a sign give -1, which no family can mistake for a
    // routed number.
    EXPECT_EQ(CommandFamily::codeNumber("s001"), 1);
    EXPECT_EQ(CommandFamily::codeNumber("i514"), 514);
    EXPECT_EQ(CommandFamily::codeNumber("s01"), -1);
    EXPECT_EQ(CommandFamily::codeNumber("s0011"), -1);
    EXPECT_EQ(CommandFamily::codeNumber("s+01"), -1);
    // No expectation is needed: a family that read through the null pointer would end the test
    // program here.
    ClubCommand::runTask(nullptr);
}

TEST(Commands, RegistrationAcceptsOnlyRoutedNumbersAndCanBeUndone) {
    // Kept so that the last line can put it back, since the club family's table is shared with the
    // tests that run later.
    ReplyHandler before = ClubCommand::registeredHandler(2);
    EXPECT_FALSE(ClubCommand::registerHandler(5, [](const ReplyBody&) {}));
    EXPECT_FALSE(ClubCommand::registeredHandler(5));
    int calls = 0;
    // The handler holds a reference to the local count, so it has to be replaced before this test
    // returns.
    EXPECT_TRUE(ClubCommand::registerHandler(2, [&](const ReplyBody&) { ++calls; }));
    ClubCommand::enchanceClubFacility("{}");
    // Registering null removes the test's handler without leaving the number empty: the next call
    // goes to the built-in one, which is why the count stays at 1.
    EXPECT_TRUE(ClubCommand::registerHandler(2, nullptr));
    ClubCommand::enchanceClubFacility("");  // the built-in handler again (a body it ignores)
    EXPECT_EQ(calls, 1);
    ClubCommand::registerHandler(2, before);
}

// Covers both kinds of failure, an exception from the JSON reader and a thrown int. Each must stay
// inside runTask, and the second "t006" shows that a handler which threw once is still registered
// and called again.
TEST(Commands, AHandlerThatFailsIsAbandonedAndTheNextReplyIsHandled) {
    RecordingHandlers handlers({"t006", "t007"});
    handlers.setAction("t006", [](const ReplyBody& body) {
        json::getInt(body.value, "n");  // "n" is a text: the strict reader throws
    });
    // An int is not a std::exception, so a catch clause for that type alone would let it through.
    handlers.setAction("t007", [](const ReplyBody&) { throw 7; });
    Message bad("t006", "{\"n\":\"5\"}");
    Message odd("t007", "{}");
    Message good("t006", "{\"n\":5}");
    EXPECT_NO_THROW(TeamCommand::runTask(&bad));
    EXPECT_NO_THROW(TeamCommand::runTask(&odd));
    EXPECT_NO_THROW(TeamCommand::runTask(&good));
    EXPECT_EQ(handlers.codes(), (std::vector<std::string>{"t006", "t007", "t006"}));
}

TEST(Commands, RegistrationObjectsRegisterWhenConstructed) {
    ReplyHandler before = VoucherCommand::registeredHandler(1);
    std::string seen;
    {
        // Constructing the object is the whole registration; the call that follows is made inside
        // the block, while the object still exists.
        ReplyRegistration registration(&VoucherCommand::registerHandler, 1,
                                       [&](const ReplyBody& body) { seen = body.text; });
        VoucherCommand::exchangeDemoVoucher("{\"ret\":0}");
    }
    EXPECT_EQ(seen, "{\"ret\":0}");
    // Replaces the handler that refers to the local text before that text is destroyed.
    VoucherCommand::registerHandler(1, before);
}
