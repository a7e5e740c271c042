#include "net/VoucherCommand.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/Message.h"
#include "net/ReplyEdits.h"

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

void VoucherCommand::exchangeDemoVoucher(const std::string& body) {
    if (replyedit::runInstalled(family(), 1, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "v001", reply)) return;
    const int code = json::getInt(reply, "ret");
    if (code == 0) {
        status["msg"] = reply["msg"];
    } else if (json::has(reply, "limit") && !reply["limit"].isNull()) {
        status["limit"] = reply["limit"];
    }
    RET["v001"] = code;
}
