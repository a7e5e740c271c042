#include "net/UtilsCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('a', {
                                        {1, &UtilsCommand::getAp},
                                        {2, &UtilsCommand::buyAp},
                                        {3, &UtilsCommand::getAllSMS},
                                        {5, &UtilsCommand::findFriend},
                                        {6, &UtilsCommand::sendFriendRequest},
                                        {7, &UtilsCommand::getFriendList},
                                        {8, &UtilsCommand::accpetFriendRequest},
                                        {9, &UtilsCommand::removeFirend},
                                        {10, &UtilsCommand::friendRequestList},
                                        {11, &UtilsCommand::chargeClubState},
                                        {14, &UtilsCommand::getNewsReport},
                                        {15, &UtilsCommand::milestoneStoreage},
                                        {888, &UtilsCommand::appleIAPCode},
                                    });
    return table;
}

}  // namespace

void UtilsCommand::runTask(Message* message) { family().runTask(message); }

bool UtilsCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler UtilsCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void UtilsCommand::getAp(const std::string& body) { family().call(1, body); }
void UtilsCommand::buyAp(const std::string& body) { family().call(2, body); }
void UtilsCommand::getAllSMS(const std::string& body) { family().call(3, body); }
void UtilsCommand::findFriend(const std::string& body) { family().call(5, body); }
void UtilsCommand::sendFriendRequest(const std::string& body) { family().call(6, body); }
void UtilsCommand::getFriendList(const std::string& body) { family().call(7, body); }
void UtilsCommand::accpetFriendRequest(const std::string& body) { family().call(8, body); }
void UtilsCommand::removeFirend(const std::string& body) { family().call(9, body); }
void UtilsCommand::friendRequestList(const std::string& body) { family().call(10, body); }
void UtilsCommand::chargeClubState(const std::string& body) { family().call(11, body); }
void UtilsCommand::getNewsReport(const std::string& body) { family().call(14, body); }
void UtilsCommand::milestoneStoreage(const std::string& body) { family().call(15, body); }
void UtilsCommand::appleIAPCode(const std::string& body) { family().call(888, body); }
