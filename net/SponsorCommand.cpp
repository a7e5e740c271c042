#include "net/SponsorCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('x', {
                                        {1, &SponsorCommand::getAvailbaleSponsores},
                                        {2, &SponsorCommand::getSponsor},
                                        {3, &SponsorCommand::getStates},
                                    });
    return table;
}

}  // namespace

void SponsorCommand::runTask(Message* message) { family().runTask(message); }

bool SponsorCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler SponsorCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void SponsorCommand::getAvailbaleSponsores(const std::string& body) { family().call(1, body); }
void SponsorCommand::getSponsor(const std::string& body) { family().call(2, body); }
void SponsorCommand::getStates(const std::string& body) { family().call(3, body); }
