/*
 * Records share menu requests in one process-wide list and plays a result back through the newest
 * one. Showing a menu only stores and logs it; its callback runs inside fireResult, before that
 * returns.
 */
#include "platform/share/ShareSdk.h"

#include <exception>

#include "platform/engine/Log.h"

namespace share {

namespace {
// Built on first use, so it is ready even when called from another static's initialiser.
std::vector<ShareMenuRequest>& store() {
    static std::vector<ShareMenuRequest> requests;
    return requests;
}
}  // namespace

void ShareSdk::showShareMenu(const std::vector<int>& platforms, const TextMap& content,
                             const engine::Point& anchor, int arrowDirection, ShareResultCallback callback) {
    store().push_back({platforms, content, anchor, arrowDirection, std::move(callback)});
    engine::logf(engine::LogLevel::Info, "share menu shown with %zu platforms", platforms.size());
}

// Refers to the live list: a later menu or a reset can invalidate references to its entries.
const std::vector<ShareMenuRequest>& ShareSdk::requests() { return store(); }

bool ShareSdk::fireResult(int state, int platform, const TextMap& info, const TextMap& error) {
    if (store().empty() || !store().back().callback) return false;
    // A copy: the callback may open a new menu, which can move the list.
    const ShareResultCallback callback = store().back().callback;
    try {
        callback(state, platform, info, error);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "share result callback failed: %s", e.what());
    } catch (...) {
        engine::log(engine::LogLevel::Error, "share result callback failed");
    }
    // True says a callback was run, even if it threw.
    return true;
}

void ShareSdk::reset() { store().clear(); }

}  // namespace share
