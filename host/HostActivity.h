#pragma once
// The host's side of the activity. The library calls the activity through the activity bridge, which
// without a Java VM records every call; after each frame the host takes the new calls, prints them
// and does what the activity would: a fresh copy of the preset for `copyPreset`. `getUC` is answered
// with this machine's device fields, the device code kept in the writable directory so that one data
// directory is one device.
#include <string>

#include "host/PaymentDesk.h"

namespace host {

class Transcript;

class HostActivity {
public:
    HostActivity(Transcript& transcript, std::string dataDir, std::string presetFile);

    // Puts the preset in the writable directory when it is missing (as the activity does before the
    // library starts); false when it is missing and cannot be copied.
    bool installPreset();
    // The getUC text: device code, density, system version and model.
    std::string deviceFields();
    // Answers getUC from now on.
    void install();
    // Handles the calls the library made since the last time, and reports the orders handed to the
    // payment plug-in since then.
    void service();

    // What the activity's user does: closes the web view or the notice panel.
    void closeWebView();
    void closeNotices();
    // The payment plug-in's user ends the latest order with a result code (0 to 3).
    bool pay(int code, std::string& why) { return payments_.pay(code, why); }

private:
    bool copyPreset(bool replace);
    std::string deviceCode();

    Transcript& transcript_;
    std::string dataDir_;
    std::string presetFile_;
    PaymentDesk payments_;
};

}  // namespace host
