#include "net/ClubCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('s', {
                                        {1, &ClubCommand::getClubInfo},
                                        {2, &ClubCommand::enchanceClubFacility},
                                        {3, &ClubCommand::enchanceClubArena},
                                        {4, &ClubCommand::getScout},
                                        {7, &ClubCommand::singInFromList},
                                        {8, &ClubCommand::useIqCard},
                                        {9, &ClubCommand::playerAbroad},
                                        {10, &ClubCommand::useAgeCard},
                                        {11, &ClubCommand::sellPlayer},
                                        {12, &ClubCommand::getTransferList},
                                        {15, &ClubCommand::iqCardConfrim},
                                        {16, &ClubCommand::getScoutTtl},
                                        {18, &ClubCommand::removeFromList},
                                        {19, &ClubCommand::expandClubSize},
                                        {20, &ClubCommand::sellPlayerV2},
                                        {99, &ClubCommand::playerInherit},
                                        {111, &ClubCommand::preSellPlyaer},
                                    });
    return table;
}

}  // namespace

void ClubCommand::runTask(Message* message) { family().runTask(message); }

bool ClubCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler ClubCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void ClubCommand::getClubInfo(const std::string& body) { family().call(1, body); }
void ClubCommand::enchanceClubFacility(const std::string& body) { family().call(2, body); }
void ClubCommand::enchanceClubArena(const std::string& body) { family().call(3, body); }
void ClubCommand::getScout(const std::string& body) { family().call(4, body); }
void ClubCommand::singInFromList(const std::string& body) { family().call(7, body); }
void ClubCommand::useIqCard(const std::string& body) { family().call(8, body); }
void ClubCommand::playerAbroad(const std::string& body) { family().call(9, body); }
void ClubCommand::useAgeCard(const std::string& body) { family().call(10, body); }
void ClubCommand::sellPlayer(const std::string& body) { family().call(11, body); }
void ClubCommand::getTransferList(const std::string& body) { family().call(12, body); }
void ClubCommand::iqCardConfrim(const std::string& body) { family().call(15, body); }
void ClubCommand::getScoutTtl(const std::string& body) { family().call(16, body); }
void ClubCommand::removeFromList(const std::string& body) { family().call(18, body); }
void ClubCommand::expandClubSize(const std::string& body) { family().call(19, body); }
void ClubCommand::sellPlayerV2(const std::string& body) { family().call(20, body); }
void ClubCommand::playerInherit(const std::string& body) { family().call(99, body); }
void ClubCommand::preSellPlyaer(const std::string& body) { family().call(111, body); }
