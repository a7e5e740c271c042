// Fuzz target: arbitrary server byte streams, delivered in arbitrary read sizes, through the line
// accumulator and the reply dispatcher (with strict-reading handlers behind a few codes).
//
// Input layout: byte 0 gives k (its low four bits); the next k bytes are read sizes (each 1 to 512,
// used in turn); the rest is the stream. The accumulator's line limit is lowered to 256 bytes so that
// over-long lines are reached with small inputs.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/AuthCommand.h"
#include "net/ClubCommand.h"
#include "net/Message.h"
#include "net/SocketHandler.h"
#include "net/TeamCommand.h"
#include "net/UtilsCommand.h"
#include "platform/engine/Log.h"

namespace {

// Reads a reply the way handlers do: every getter strict, nested members included.
void readStrictly(const ReplyBody& body) {
    const Json::Value& value = body.value;
    if (value.isArray()) {
        for (const Json::Value& element : value) {
            json::getInt(element, "pid");
            json::getString(element, "pn");
        }
        return;
    }
    RET["fuzz"] = json::getInt(value, "ret");
    json::getString(value, "name");
    json::getBool(value, "flag");
    json::getInt64(value, "ttl");
    json::getDouble(value, "sportLife");
    for (const Json::Value& element : json::getArray(value, "list")) json::asInt(element);
    const Json::Value& inner = json::getObject(value, "club");
    json::getString(inner, "clubName");
}

bool installHandlers() {
    // Only where the library has no handler of its own.
    struct Slot {
        bool (*registerHandler)(int, ReplyHandler);
        ReplyHandler (*registeredHandler)(int);
        int number;
    };
    const Slot slots[] = {
        {&ClubCommand::registerHandler, &ClubCommand::registeredHandler, 1},
        {&UtilsCommand::registerHandler, &UtilsCommand::registeredHandler, 3},
        {&TeamCommand::registerHandler, &TeamCommand::registeredHandler, 1},
        {&AuthCommand::registerHandler, &AuthCommand::registeredHandler, 7},
    };
    for (const Slot& slot : slots) {
        if (!slot.registeredHandler(slot.number)) slot.registerHandler(slot.number, &readStrictly);
    }
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = installHandlers();
    (void)installed;
    if (size == 0) return 0;
    size_t k = data[0] & 0x0F;
    if (1 + k > size) k = size - 1;
    std::vector<size_t> readSizes;
    for (size_t i = 0; i < k; ++i) readSizes.push_back(1 + static_cast<size_t>(data[1 + i]) * 2);
    if (readSizes.empty()) readSizes.push_back(512);
    const char* stream = reinterpret_cast<const char*>(data + 1 + k);
    const size_t length = size - 1 - k;

    status = Json::Value(Json::objectValue);
    ReceiveAccumulator accumulator(256);
    size_t offset = 0;
    for (size_t read = 0; offset < length; ++read) {
        size_t n = std::min(readSizes[read % readSizes.size()], length - offset);
        accumulator.feed(stream + offset, n,
                         [](Message& message) { SocketHandler::messageReceived(&message); });
        offset += n;
    }
    return 0;
}
