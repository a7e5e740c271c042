#pragma once
// The host's command line.
#include <optional>
#include <string>

namespace host {

struct Options {
    int frameWidth = 720;
    int frameHeight = 1200;
    std::string dataDir;     // writable directory; empty: "var/" in the working directory
    std::string assetsDir;   // resource root; empty: the repository's assets/
    std::string presetFile;  // the shipped preset database; empty: the one the build made
    std::string serverHost;  // --server; empty: the default game server
    int serverPort = 0;
    std::optional<double> seconds;  // stop after this much game time
    bool realtime = false;
    std::string scriptFile;
    std::string picturesDir;  // --pictures: the contact sheet's directory; empty: no sheet
};

// Parses argv. On a bad or missing value, or --help, returns nullopt after writing the message (or
// the usage) to `message`; `exitCode` tells whether that is an error (2) or the help (0).
std::optional<Options> parseOptions(int argc, char** argv, std::string& message, int& exitCode);

std::string usage();

}  // namespace host
