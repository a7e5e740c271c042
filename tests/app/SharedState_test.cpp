// The one reset of the game's shared state, which every test fixture and the benchmarks start from.
#include "app/SharedState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "app/Random.h"
#include "app/Settings.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "tests/support/Fixture.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestPaths.h"

namespace {

// Leaves nothing behind for the next test of the program, whatever happens in one.
class SharedStateTest : public ::testing::Test {
protected:
    void TearDown() override { resetSharedState(""); }
};

// A page the game registers the way its pages do (at start-up in the game; here once per program).
const hub::PageName kProbe("SharedStateProbe");
engine::Node* probeMaker(int) { return engine::Node::create(); }

TEST_F(SharedStateTest, PutsEveryPieceBackToAFreshStart) {
    static const bool registered = (hub::PageFactory::addRegistration(kProbe, probeMaker), true);
    ASSERT_TRUE(registered);
    const std::string before = testsupport::makeTempDir("brevinor-state");
    resetSharedState(before);
    ConfigDao::setInt("left-over", 7);  // opens the cache in the first directory

    RET["s001"] = -1;
    status["chapterOne"] = true;
    clubInfo["money"] = 5;
    sponsorInfo["sps"] = "[1]";
    gameScale = 2;
    pointZ = engine::Point(3, 4);
    pointC = engine::Point(360, 600);
    uniqueCode = "dev";
    deviceDpi = "480";
    deviceSystemVersion = "13";
    deviceName = "phone";
    serverStatus = true;
    versionCheck = 3;
    timestampFix = 99;
    nowLayer = 300;
    nowBg = 1003;
    crewName = {"甲", "乙"};
    CardDao::waitList = {"p1"};
    CardDao::getList = {"p2"};
    Random::setSource(std::make_shared<testsupport::ScriptedRandom>(std::deque<long>{12345}));
    ASSERT_TRUE(Settings::setServerOverride("127.0.0.9", 4000));
    engine::Clock::setSeconds(1000);
    android::RecordingActivity::instance().stringResults["getUC"] = "x";
    android::RecordingActivity::instance().missingMethods.insert("openURL");
    hub::PageFactory::remove(kProbe);
    hub::PageFactory::add(hub::PageName("StandIn"), probeMaker);

    const std::string after = testsupport::makeTempDir("brevinor-state");
    resetSharedState(after);

    EXPECT_TRUE(RET.empty());
    EXPECT_TRUE(status.isNull());
    EXPECT_TRUE(clubInfo.isNull());
    EXPECT_TRUE(sponsorInfo.isNull());
    EXPECT_EQ(gameScale, 1.0f);
    EXPECT_EQ(pointZ, engine::Point(0, 0));
    EXPECT_EQ(pointC, engine::Point(0, 0));
    EXPECT_EQ(uniqueCode + deviceDpi + deviceSystemVersion + deviceName, "");
    EXPECT_FALSE(serverStatus);
    EXPECT_EQ(versionCheck, 0);
    EXPECT_EQ(timestampFix, 0);
    EXPECT_EQ(nowLayer, 100);
    EXPECT_EQ(nowBg, 1001);
    EXPECT_TRUE(crewName.empty());
    EXPECT_TRUE(CardDao::waitList.empty());
    EXPECT_TRUE(CardDao::getList.empty());
    // The game's own generator: the first draw after seeding 0 is that of a fresh Posix48Random.
    Posix48Random fresh;
    fresh.srand48(0);
    Random::srand48(0);
    EXPECT_EQ(Random::lrand48(), fresh.lrand48());
    EXPECT_EQ(Settings::serverHost(), Settings::kDefaultServerHost);
    // The clock runs with the wall clock again.
    const int64_t wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_NEAR(static_cast<double>(engine::Clock::nowSeconds()), static_cast<double>(wall), 5);
    EXPECT_TRUE(android::RecordingActivity::instance().stringResults.empty());
    EXPECT_TRUE(android::RecordingActivity::instance().missingMethods.empty());
    EXPECT_TRUE(hub::PageFactory::has(kProbe));
    EXPECT_FALSE(hub::PageFactory::has(hub::PageName("StandIn")));
    // The databases are those of the new directory: what the old cache held is not there.
    EXPECT_EQ(writablePath, after);
    EXPECT_EQ(ConfigDao::getIntForKey("left-over"), 0);
    EXPECT_TRUE(std::filesystem::exists(after + "db.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(before + "db.sqlite"));

    // No directory: the manager points nowhere until a test points it somewhere.
    resetSharedState("");
    EXPECT_EQ(writablePath, "");
}

// The game link comes back idle with nothing of the last session waiting: a line the next session's
// first connection would carry, a reply awaited, the address and the server lookup it connected with.
TEST_F(SharedStateTest, TheGameLinkStartsOverWithNothingWaiting) {
    testsupport::GameServerDouble left;
    testsupport::GameServerDouble next;
    SocketManager* link = SocketManager::getInstance();
    link->setCurrentServerProvider([&] {
        return std::optional<ServerAddress>({testsupport::GameServerDouble::ip(), left.port()});
    });
    link->startSocket(testsupport::GameServerDouble::ip(), left.port());
    ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 60, &left));
    link->sendMessage("", "s001");
    link->sendMessage("", "t001");
    ASSERT_EQ(link->sendListSize(), 2u);
    ASSERT_EQ(link->awaitedReplies().size(), 2u);

    resetSharedState("");

    EXPECT_EQ(link->getStatus(), SocketIdle);
    EXPECT_FALSE(link->isSchedulerRegistered());
    EXPECT_EQ(link->sendListSize(), 0u);
    EXPECT_EQ(link->queuedCount(), 0u);
    EXPECT_TRUE(link->awaitedReplies().empty());
    EXPECT_EQ(link->getInetAddress().getPort(), 0);
    // Without the lookup a connect goes where it is told, and only what is sent then goes out.
    link->connect(testsupport::GameServerDouble::ip(), next.port());
    ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 60, &next));
    link->sendMessage("", "a001");
    ASSERT_TRUE(testsupport::pumpUntil([link] { return link->sendListSize() == 0; }, 30, &next));
    ASSERT_TRUE(next.waitForReceived(7));
    EXPECT_EQ(next.received(), "a001{}\n");
    EXPECT_EQ(link->awaitedReplies().size(), 1u);
    EXPECT_EQ(link->awaitedReplies().front().id, 1u);
    EXPECT_EQ(left.received(), "");
}

// The base fixture's restart gives a new directory and a fresh state within one test.
class RestartTest : public testsupport::GameTest {};

TEST_F(RestartTest, RestartStartsOverOnANewDirectory) {
    const std::string first = dir;
    EXPECT_TRUE(std::filesystem::exists(first + "preset.sqlite"));
    EXPECT_EQ(writablePath, first);
    status["x"] = 1;
    nowLayer = 500;
    ConfigDao::setInt("kept", 1);
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_NE(dir, first);
    EXPECT_EQ(writablePath, dir);
    EXPECT_TRUE(status.isNull());
    EXPECT_EQ(nowLayer, 100);
    EXPECT_EQ(ConfigDao::getIntForKey("kept"), 0);
}

}  // namespace
