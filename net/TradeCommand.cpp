#include "net/TradeCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('p', {
                                        {1, &TradeCommand::tradeSno},
                                        {2, &TradeCommand::playerSwap},
                                        {3, &TradeCommand::exchangeInfo},
                                        {4, &TradeCommand::exchangeHonorPoint},
                                    });
    return table;
}

}  // namespace

void TradeCommand::runTask(Message* message) { family().runTask(message); }

bool TradeCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler TradeCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void TradeCommand::tradeSno(const std::string& body) { family().call(1, body); }
void TradeCommand::playerSwap(const std::string& body) { family().call(2, body); }
void TradeCommand::exchangeInfo(const std::string& body) { family().call(3, body); }
void TradeCommand::exchangeHonorPoint(const std::string& body) { family().call(4, body); }
