#include "net/MatchupCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('g', {
                                        {1, &MatchupCommand::setMatchup},
                                        {2, &MatchupCommand::setSchedule},
                                        {3, &MatchupCommand::setTournament},
                                        {4, &MatchupCommand::getGroupedMatchRank},
                                        {5, &MatchupCommand::groupedMatchSignin},
                                        {6, &MatchupCommand::getStageGameInfo},
                                    });
    return table;
}

}  // namespace

void MatchupCommand::runTask(Message* message) { family().runTask(message); }

bool MatchupCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler MatchupCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void MatchupCommand::setMatchup(const std::string& body) { family().call(1, body); }
void MatchupCommand::setSchedule(const std::string& body) { family().call(2, body); }
void MatchupCommand::setTournament(const std::string& body) { family().call(3, body); }
void MatchupCommand::getGroupedMatchRank(const std::string& body) { family().call(4, body); }
void MatchupCommand::groupedMatchSignin(const std::string& body) { family().call(5, body); }
void MatchupCommand::getStageGameInfo(const std::string& body) { family().call(6, body); }
