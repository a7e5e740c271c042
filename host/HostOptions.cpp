/*
 * Turns the command line into an Options value, or into a message and an exit code. parseOptions()
 * goes through the arguments from left to right and stops at the first help request or error;
 * small parsers check the values that need more than being non-empty. These accept a value just
 * when the whole text is used up and in range. An option given twice keeps its last value.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {

// `out` is written only on success. strtol() skips leading blanks and accepts a plus sign, so " 5"
// and "+5" pass.
bool parseInt(const std::string& text, int minimum, int maximum, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // The end test refuses both trailing characters ("12a") and text with no number at all, where
    // `end` stays at the start. errno catches numbers too large for a long, which is why it is
    // cleared first. The range test is done on the long, so the cast to int below cannot lose
    // anything when the limits are ints.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFrame(const std::string& text, int& width, int& height) {
    // Splits at the first "x": "720x1200" gives 720 and 1200, while "720x12x5" fails because
    // "12x5" is not a number. The width may already be written when the height fails;
    // parseOptions() then discards the options.
    size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), 1, 100000, width) &&
           parseInt(text.substr(x + 1), 1, 100000, height);
}

bool parseServer(const std::string& text, std::string& host, int& port) {
    // Splits at the last colon, so a host that contains colons itself stays whole: "[::1]:8080"
    // gives "[::1]" and 8080. A colon in first place means an empty host and is refused.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    return parseInt(text.substr(colon + 1), 1, 65535, port);
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // strtod() also reads "inf" and "nan", which isfinite() refuses. Fractions and exponents are
    // fine: "1.5" and "1e3" pass, and so does 0.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

// The defaults named in this text are written by hand. A change to the default frame size in
// Options has to be made here as well.
std::string usage() {
    return "usage: brevinor-host [options]\n"
           "  --frame WxH         frame (screen) size in pixels (default 720x1200)\n"
           "  --data DIR          writable directory (default var/ in the working directory)\n"
           "  --assets DIR        resource root (default the repository's assets/)\n"
           "  --preset FILE       preset database copied into DIR when missing (default the built one)\n"
           "  --server HOST:PORT  game server in place of the default one\n"
           "  --seconds N         stop after N seconds of game time\n"
           "  --realtime          pace frames to the wall clock (default: as fast as possible,\n"
           "                      waiting in real time only for the server's replies)\n"
           "  --script FILE       play the user actions of FILE (see host/README.md); exit status 1\n"
           "                      when a step fails or the game ends before its last line\n"
           "  --pictures DIR      a contact sheet: a numbered picture of each new screen in DIR and\n"
           "                      DIR/index.html showing them in order with their script lines\n"
           "  --help              this text\n"
           "To play a script against a stand-in game server of its own: host/play.sh SCRIPT\n"
           "[STAND-IN OPTIONS...] (it builds, starts and stops the stand-in, its log in a file).\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& message, int& exitCode) {
    Options options;
    // Set for the error cases in advance, so just the help branch has to change it. It is still 2
    // after a successful parse, so the caller may read it only when no options come back.
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help takes effect when the loop reaches it: an unknown option before it still ends in an
        // error.
        if (arg == "--help" || arg == "-h") {
            message = usage();
            exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--realtime") {
            options.realtime = true;
            continue;
        }
        // This list and the chain of branches below belong together. An option added here without
        // a branch of its own would fall into the last one and be stored as the script file.
        const bool takesValue = arg == "--frame" || arg == "--data" || arg == "--assets" ||
                                arg == "--preset" || arg == "--server" || arg == "--seconds" ||
                                arg == "--script" || arg == "--pictures";
        if (!takesValue) {
            message = "unknown option " + arg + "\n" + usage();
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            message = arg + " needs a value\n" + usage();
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and moves past it, so a value that begins
        // with a dash is not read as an option. "--seconds -5" therefore gets as far as
        // parseSeconds(), which refuses it.
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--frame") {
            ok = parseFrame(value, options.frameWidth, options.frameHeight);
        } else if (arg == "--data") {
            ok = !value.empty();
            options.dataDir = value;
        } else if (arg == "--assets") {
            ok = !value.empty();
            options.assetsDir = value;
        } else if (arg == "--preset") {
            ok = !value.empty();
            options.presetFile = value;
        } else if (arg == "--server") {
            ok = parseServer(value, options.serverHost, options.serverPort);
        } else if (arg == "--seconds") {
            double seconds = 0;
            ok = parseSeconds(value, seconds);
            // Assigning makes the optional hold a value, so "--seconds 0" differs from not giving
            // the option.
            options.seconds = seconds;
        } else if (arg == "--pictures") {
            ok = !value.empty();
            options.picturesDir = value;
        } else {
            ok = !value.empty();
            options.scriptFile = value;
        }
        // The branches may have stored a bad value already. That does no harm, because returning
        // nullopt drops the whole Options.
        if (!ok) {
            message = "bad value for " + arg + ": " + value + "\n" + usage();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace host
