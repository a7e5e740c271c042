// End to end on the hub: a club arrives over the link (the club-info reply through the dispatcher),
// the hub is entered, its counters follow the club, and a picture of the running hub is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/hub/ManageMainLayer.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/ScenePicture.h"

class HubPictureTest : public HubTest {};

TEST_F(HubPictureTest, HubShowsTheClubFromTheServerAndIsPictured) {
    sponsorInfo["sps"] = "[101]";
    const std::string club =
        "s001{\"clubName\":\"远航俱乐部\",\"nickName\":\"经理\",\"clubFlag\":4,\"money\":5200,\"cash\":88,"
        "\"h\":15,"
        "\"actionPoint\":33,\"actionPointMax\":40,\"nextUpdateTime\":" +
        std::to_string(Global::timestamp() + 200) + ",\"timestamp\":" + std::to_string(Global::timestamp()) +
        ",\"gameLevel\":3,\"statues\":4001,\"vipttl\":0,\"m\":1}";
    ASSERT_TRUE(answer(club));
    ASSERT_TRUE(testsupport::pumpUntil([] { return clubInfo.isMember("clubName"); }, 120, &server));
    Manage* layer = enterHub(2.5);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getMoneyLabel()->getString(), "5200");
    EXPECT_EQ(layer->getCashLabel()->getString(), "880");
    EXPECT_EQ(layer->getHonorLabel()->getString(), "15");
    EXPECT_EQ(layer->getApLabel()->getString(), "33/40");
    EXPECT_NE(driver.findByText("远航俱乐部"), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(hubChild(hub::kFirstStarTag + i), nullptr);
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getMailBadgeLabel()->getString(), "1");
    EXPECT_EQ(home->getApCostLabel()->getString(), "4");

    const std::string path = dir + "hub.png";
    ASSERT_TRUE(testsupport::savePicture(path));
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
