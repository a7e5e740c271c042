/*
 * Handles gift-code redemption replies: every public method goes to one command family for the
 * letter 'v', whose single handler copies part of the reply into `status` and hands back the
 * result code.
 */
#include "net/VoucherCommand.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/Message.h"
#include "net/ReplyUtil.h"

namespace {

CommandFamily::Result exchangeDemoVoucher(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int code = json::getInt(reply, "ret");
    if (code == 0) {
        // Copied without a type check: a reply that has no "msg" stores null here.
        status["msg"] = reply["msg"];
    } else if (json::has(reply, "limit") && !reply["limit"].isNull()) {
        status["limit"] = reply["limit"];
    }
    return code;
}

CommandFamily& family() {
    // Built on first use and shared by routing, registration and the direct method, so they work
    // on the same entries.
    static CommandFamily table('v', {
                                        {1, &exchangeDemoVoucher},
                                    });
    return table;
}

}  // namespace

void VoucherCommand::runTask(Message* message) { family().runTask(message); }

void VoucherCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool VoucherCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler VoucherCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void VoucherCommand::exchangeDemoVoucher(const std::string& body) { family().call(1, body); }
