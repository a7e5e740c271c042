#include "net/VoucherCommand.h"

#include "net/Message.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('v', {
                                        {1, &VoucherCommand::exchangeDemoVoucher},
                                    });
    return table;
}

}  // namespace

void VoucherCommand::runTask(Message* message) { family().runTask(message); }

bool VoucherCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler VoucherCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void VoucherCommand::exchangeDemoVoucher(const std::string& body) { family().call(1, body); }
