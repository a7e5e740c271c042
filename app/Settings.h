#pragma once
// Deployment settings: the default game server's address, the hosts and addresses of the web
// pages the game opens or names, and the developer information of the payment plug-in.
//
// Each value has a compiled-in default; `Settings::load` replaces defaults with the values of the
// settings file shipped with the assets ("settings.json" under the resource root). A missing or
// malformed file, or a value of the wrong type, keeps the default and logs a warning that names
// the file and the key, never the value. The payment values are never logged.
//
// File layout (every member optional):
//   {"server":  {"host": "..."},
//    "web":     {"announcementHost": "...", "downloadPage": "...", "downloadShortLink": "..."},
//    "payment": {"AlipayPartner": "...", "AlipaySeller": "...", "AlipayRsaPrivate": "...",
//                "AlipayPublic": "...", "AlipayPluginName": "...", "AlipayNotifyHost": "..."}}
#include <map>
#include <string>

class Settings {
public:
    // Name of the settings file inside the resource root.
    static constexpr const char* kFileName = "settings.json";
    // Compiled-in address of the default game server.
    static constexpr const char* kDefaultServerHost = "127.0.0.1";
    // Port and path of the payment server's notify endpoint (fixed; only its host is a setting).
    static constexpr int kNotifyPort = 888;
    static constexpr const char* kNotifyPath = "/alipay/callback.php";

    // Resets the file values to the compiled-in defaults, then reads the file at `path`. Returns
    // true when the file was read and every value present in it was taken; false (with a warning)
    // when the file is missing or malformed, or some value was ignored.
    static bool load(const std::string& path);
    // Back to the compiled-in defaults, without the server override.
    static void reset();

    // The host program's replacement for the default game-server address. Returns false (and
    // changes nothing) for an empty host or a port outside 1-65535.
    static bool setServerOverride(const std::string& host, int port);
    static void clearServerOverride();

    // The default game server: the override when set, else the file's host (or the compiled-in
    // one) and `DEFAULT_PORT`.
    static const std::string& serverHost();
    static int serverPort();

    // Host of the announcement pages ("/announcement/%i/index.html" below it).
    static const std::string& announcementHost();
    // Address of the download page, and the short link to it used in share texts.
    static const std::string& downloadPage();
    static const std::string& downloadShortLink();

    // Developer information for the payment plug-in, keyed as the plug-in expects: "AlipayPartner",
    // "AlipaySeller", "AlipayRsaPrivate", "AlipayPublic", "AlipayPluginName" and "AlipayNotifyUrl"
    // ("http://<notify host>:888/alipay/callback.php", empty while no notify host is set).
    static std::map<std::string, std::string> paymentDeveloperInfo();
};
