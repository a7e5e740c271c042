/*
 * Checks how UserProtocol passes action results on, using a small account plug-in whose login and
 * logout finish at once. Each sets the flag and calls the inherited onActionResult, which hands
 * the plug-in and the code to the listener if one is set and keeps the listener's exceptions from
 * the caller.
 */
#include "platform/plugin/UserProtocol.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using plugin::UserActionResultCode;

// A minimal account plug-in that reports each action at once.
class InstantAccount : public plugin::UserProtocol {
public:
    InstantAccount() : UserProtocol("UserInstant") {}
    void configDeveloperInfo(const plugin::TextMap&) override {}
    void login() override {
        // Set before reporting, so a listener that calls isLogined() already sees the new state.
        logged_ = true;
        onActionResult(UserActionResultCode::LoginSucceed, "in");
    }
    void logout() override {
        logged_ = false;
        onActionResult(UserActionResultCode::LogoutSucceed, "out");
    }
    bool isLogined() const override { return logged_; }

private:
    bool logged_ = false;
};

class Listener : public plugin::UserActionListener {
public:
    std::vector<std::pair<plugin::UserProtocol*, UserActionResultCode>> results;
    bool throwOnResult = false;
    void onActionResult(plugin::UserProtocol* p, UserActionResultCode code, const std::string&) override {
        results.emplace_back(p, code);
        if (throwOnResult) throw std::runtime_error("listener broke");
    }
};

TEST(UserProtocol, ReportsActionsToTheListenerAndDropsItsFailures) {
    InstantAccount account;
    account.login();  // no listener: nothing to report to
    Listener listener;
    listener.throwOnResult = true;
    account.setActionListener(&listener);
    EXPECT_NO_THROW(account.logout());
    EXPECT_NO_THROW(account.login());
    // Two, not three: the first login had no listener, and its result is not kept for later.
    ASSERT_EQ(2u, listener.results.size());
    EXPECT_EQ(&account, listener.results[0].first);
    EXPECT_EQ(UserActionResultCode::LogoutSucceed, listener.results[0].second);
    EXPECT_EQ(UserActionResultCode::LoginSucceed, listener.results[1].second);
    EXPECT_TRUE(account.isLogined());
}

}  // namespace
