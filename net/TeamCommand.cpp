#include "net/TeamCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('t', {
                                        {1, &TeamCommand::getAllMemebers},
                                        {2, &TeamCommand::setStartLineup},
                                        {3, &TeamCommand::setFormationAndTactics},
                                        {4, &TeamCommand::playerTrainning},
                                        {5, &TeamCommand::getStartLineup},
                                        {6, &TeamCommand::getPlayer},
                                        {7, &TeamCommand::getCardsInfo},
                                        {8, &TeamCommand::setupTeam},
                                        {10, &TeamCommand::getSpecifiedPlayers},
                                    });
    return table;
}

}  // namespace

void TeamCommand::runTask(Message* message) { family().runTask(message); }

bool TeamCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler TeamCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void TeamCommand::getAllMemebers(const std::string& body) { family().call(1, body); }
void TeamCommand::setStartLineup(const std::string& body) { family().call(2, body); }
void TeamCommand::setFormationAndTactics(const std::string& body) { family().call(3, body); }
void TeamCommand::playerTrainning(const std::string& body) { family().call(4, body); }
void TeamCommand::getStartLineup(const std::string& body) { family().call(5, body); }
void TeamCommand::getPlayer(const std::string& body) { family().call(6, body); }
void TeamCommand::getCardsInfo(const std::string& body) { family().call(7, body); }
void TeamCommand::setupTeam(const std::string& body) { family().call(8, body); }
void TeamCommand::getSpecifiedPlayers(const std::string& body) { family().call(10, body); }
