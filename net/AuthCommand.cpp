#include "net/AuthCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('i', {
                                        {1, &AuthCommand::setAnnouncement},
                                        {2, &AuthCommand::regNewUser},
                                        {3, &AuthCommand::getSignInBonus},
                                        {4, &AuthCommand::regGameServer},
                                        {5, &AuthCommand::loginGameServer},
                                        {6, &AuthCommand::getAllGameAccount},
                                        {7, &AuthCommand::getGameGroupMessage},
                                        {514, &AuthCommand::iosDureLogin},
                                        {515, &AuthCommand::iosQzLogin},
                                    });
    return table;
}

}  // namespace

void AuthCommand::runTask(Message* message) { family().runTask(message); }

bool AuthCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler AuthCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void AuthCommand::setAnnouncement(const std::string& body) { family().call(1, body); }
void AuthCommand::regNewUser(const std::string& body) { family().call(2, body); }
void AuthCommand::getSignInBonus(const std::string& body) { family().call(3, body); }
void AuthCommand::regGameServer(const std::string& body) { family().call(4, body); }
void AuthCommand::loginGameServer(const std::string& body) { family().call(5, body); }
void AuthCommand::getAllGameAccount(const std::string& body) { family().call(6, body); }
void AuthCommand::getGameGroupMessage(const std::string& body) { family().call(7, body); }
void AuthCommand::iosDureLogin(const std::string& body) { family().call(514, body); }
void AuthCommand::iosQzLogin(const std::string& body) { family().call(515, body); }
