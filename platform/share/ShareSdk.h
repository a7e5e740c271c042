#pragma once
// The social-share SDK's share menu. The stand-in opens nothing: it keeps every menu request (the
// platforms offered, the content, the anchor point, the arrow direction and the result callback)
// and lets a test or the host report the outcome through the latest request's callback.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace share {

using TextMap = std::map<std::string, std::string>;

// Response states the SDK reports; a callback may receive other values too.
enum ResponseState : int { kStateBegin = 0, kStateSuccess = 1, kStateFail = 2, kStateCancel = 3 };

// state, platform number, the share's information and the error's description.
using ShareResultCallback =
    std::function<void(int state, int platform, const TextMap& info, const TextMap& error)>;

struct ShareMenuRequest {
    std::vector<int> platforms;
    TextMap content;
    engine::Point anchor;
    int arrowDirection = 0;
    ShareResultCallback callback;
};

class ShareSdk {
public:
    static void showShareMenu(const std::vector<int>& platforms, const TextMap& content,
                              const engine::Point& anchor, int arrowDirection, ShareResultCallback callback);

    // Every menu shown since the last reset, in order.
    static const std::vector<ShareMenuRequest>& requests();
    // Calls the latest menu's callback with the outcome. False when no menu was shown or it has no
    // callback. What the callback throws is logged and dropped.
    static bool fireResult(int state, int platform, const TextMap& info = {}, const TextMap& error = {});
    static void reset();
};

}  // namespace share
