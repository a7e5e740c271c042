// brevinor-server: the stand-in game server on loopback, for ./run.sh, manual runs and end-to-end
// tests. See `brevinor-server --help`.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/GameServerStandIn.h"
#include "tools/ProductTags.h"
#include "tools/replies/GameData.h"

namespace {

using standin::GameServerEntry;
using standin::GameServerStandIn;

constexpr size_t kMaxLine = 1 << 20;  // a client line longer than this closes its connection

// Read end first, write end second: onSignal() writes to one and Loop::run() polls the other. Both
// stay -1 until main() calls pipe2(), so the handlers may be installed only after that.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so it calls nothing but write(), which is allowed there; logLine() is
// not. The pipe is non-blocking, so a full one cannot hang the handler, and the bytes already
// waiting in it are enough to wake the loop.
void onSignal(int) {
    const char byte = 1;
    const ssize_t written = write(signalPipe[1], &byte, 1);
    (void)written;
}

void logLine(const std::string& text) { std::cerr << "[brevinor-server] " << text << std::endl; }

// What the command line asks for. The initial values are the defaults for options not given; port
// 0 makes listenOn() take a free port.
struct Options {
    int port = 0;
    std::string portFile;
    std::string presetSql = BREVINOR_PRESET_SQL;
    std::string assetsDir = BREVINOR_ASSETS_DIR;
    standin::StandInOptions game;
    bool list = false;
    bool help = false;
};

const char* const kUsage =
    "usage: brevinor-server [--port N] [--port-file FILE] [--time SECONDS]\n"
    "                       [--tutorial | --chapter N] [--veterans] [--coupons N] [--won-fixtures N]\n"
    "                       [--preset-sql FILE] [--assets DIR] [--list] [--help]\n"
    "Plays the game server on 127.0.0.1 with accounts, clubs and squads kept in memory.\n"
    "  --port N          port of game server 2001 (0, the default, picks a free one); the first\n"
    "                    line on stdout is \"listening on 127.0.0.1:PORT\"\n"
    "  --port-file FILE  also writes that port to FILE\n"
    "  --time SECONDS    the server clock stands at this Unix time (default: the wall clock)\n"
    "  --tutorial        new clubs start the tutorial's first chapter (--chapter 1)\n"
    "  --chapter N       new clubs start the tutorial's chapter N (1 to 4)\n"
    "  --coupons N       new clubs hold N coupons in the stored unit (tenths of the shown amount;\n"
    "                    default 500)\n"
    "  --veterans        new clubs also get four blue and three purple substitutes above\n"
    "                    level 19, with squad room for them\n"
    "  --won-fixtures N  new clubs start their first league season with its first N fixtures (0 to\n"
    "                    17) played and won; with 17 their next league match ends the season in\n"
    "                    the top two (promoted)\n"
    "  --preset-sql FILE the preset's player templates (default: the source tree's\n"
    "                    assets/preset/cardtemplate.sql; 1001..1160 when it cannot be read); the\n"
    "                    road campaign's steps are read from road_team.sql beside it\n"
    "  --assets DIR      where the shop catalogues are whose products it sells (default: the\n"
    "                    source tree's assets/)\n"
    "  --list            prints the requests it answers and what new clubs start their league with\n"
    "                    (under the options given), and exits\n"
    "Stops on SIGINT or SIGTERM. The log goes to stderr.\n"
    "To play a host script against it: host/play.sh SCRIPT [these options] starts one on a free port\n"
    "with its log in a file; or start it and give brevinor-host --server 127.0.0.1:PORT.\n";

// Accepts a decimal number that fills the whole text and lies in low..high, both included. "80x"
// fails on the character left over, an empty text because no digit was read, and a number too big
// for long long through errno, which is why errno is cleared first. On failure `out` keeps its old
// value.
bool parseInt(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// False on an unknown option, a missing value or a number out of range; main() then prints the
// usage and exits with 2. Repeated options overwrite each other, so the last one counts. --help
// and --list only set a flag, so a bad argument after them still fails.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. Whatever follows is taken: "--port-file --list" names a file
        // "--list".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        long long number = 0;
        if (arg == "--port") {
            if (!value(text) || !parseInt(text, 0, 65535, number)) return false;
            options.port = static_cast<int>(number);
        } else if (arg == "--port-file") {
            if (!value(text)) return false;
            options.portFile = text;
        } else if (arg == "--time") {
            if (!value(text) || !parseInt(text, 1, 253402300799LL, number)) return false;
            options.game.fixedTime = number;
        } else if (arg == "--preset-sql") {
            if (!value(text)) return false;
            options.presetSql = text;
        } else if (arg == "--coupons") {
            if (!value(text) || !parseInt(text, 0, 2000000000, number)) return false;
            options.game.coupons = static_cast<int>(number);
        } else if (arg == "--assets") {
            if (!value(text)) return false;
            options.assetsDir = text;
        } else if (arg == "--tutorial") {
            // Shares its field with --chapter, so "--tutorial --chapter 3" starts chapter 3.
            options.game.chapter = 1;
        } else if (arg == "--chapter") {
            if (!value(text) || !parseInt(text, 1, 4, number)) return false;
            options.game.chapter = static_cast<int>(number);
        } else if (arg == "--won-fixtures") {
            if (!value(text) || !parseInt(text, 0, 17, number)) return false;
            options.game.wonFixtures = static_cast<int>(number);
        } else if (arg == "--veterans") {
            options.game.veterans = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            return false;
        }
    }
    return true;
}

void printList() {
    std::printf("%-6s %-7s %-6s %s\n", "code", "reply", "club", "what");
    for (const auto& r : GameServerStandIn::requests())
        std::printf("%-6s %-7s %-6s %s\n", r.code, r.replies ? "yes" : "none", r.needsClub ? "yes" : "-",
                    r.what);
}

// A listening socket on 127.0.0.1; -1 on failure. `port` receives the bound port.
int listenOn(int wanted, int& port) {
    // Non-blocking, because Loop::accept() takes connections until accept4() fails; on a blocking
    // socket that last call would stop the whole loop.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    // Lets a restarted server bind its port again while connections of the previous run still
    // linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(wanted));
    socklen_t length = sizeof address;
    // With `wanted` 0 the kernel picks the port during bind(), so getsockname() has to read the
    // address back before the port is known.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// One client's state. `in` holds received bytes that do not yet end in a line feed, `out` the
// reply bytes the socket has not yet taken, and `session` the number under which the game knows
// this client.
struct Connection {
    int fd = -1;
    int session = 0;
    int serverId = 0;
    std::string in;
    std::string out;
};

// Single-threaded poll loop over the signal pipe, the listeners and the clients. It takes over the
// descriptors passed to addListener() and closes them when run() ends. The game is held by
// reference and must outlive the loop, since run() closes its sessions on the way out.
class Loop {
public:
    explicit Loop(GameServerStandIn& game) : game_(game) {}

    void addListener(int fd, int serverId) { listeners_[fd] = serverId; }

    void run() {
        while (true) {
            // Rebuilt in each round, because connections come and go and the wish to write
            // changes. The order is fixed: signal pipe at index 0, then listeners, then
            // connections.
            std::vector<pollfd> fds;
            fds.push_back(pollfd{signalPipe[0], POLLIN, 0});
            for (const auto& l : listeners_) fds.push_back(pollfd{l.first, POLLIN, 0});
            // POLLOUT is asked for only while replies are queued. An idle socket is nearly always
            // writable, so asking for it all the time would make poll() return at once and spin.
            for (const auto& c : connections_)
                fds.push_back(
                    pollfd{c.first, static_cast<short>(POLLIN | (c.second.out.empty() ? 0 : POLLOUT)), 0});
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                logLine(std::string("poll failed: ") + std::strerror(errno));
                break;
            }
            // The byte is left unread because the loop ends here. A signal that arrives before
            // run() starts is not lost either: its byte waits in the pipe and ends the first
            // poll().
            if (fds[0].revents) {
                logLine("signal received, stopping");
                break;
            }
            // Listeners are served before connections, so accept() cannot be handed a descriptor
            // number that drop() freed in this same round, whose old events would then be applied
            // to the new client.
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                const int fd = fds[i].fd;
                auto listener = listeners_.find(fd);
                if (listener != listeners_.end()) {
                    accept(fd, listener->second);
                    continue;
                }
                auto it = connections_.find(fd);
                if (it == connections_.end()) continue;
                bool open = true;
                // Hang-ups and errors also go through readFrom(), since recv() delivers any bytes
                // still waiting and then reports the end or the error.
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) open = readFrom(it->second);
                // Tried right after reading, without waiting for POLLOUT, so replies can leave in
                // the round that produced them. A connection that readFrom() gave up is not
                // written to.
                if (open && !it->second.out.empty()) open = writeTo(it->second);
                if (!open) drop(fd);
            }
        }
        for (auto& c : connections_) {
            game_.closeSession(c.second.session);
            close(c.first);
        }
        connections_.clear();
        for (const auto& l : listeners_) close(l.first);
        listeners_.clear();
    }

private:
    void accept(int listenFd, int serverId) {
        // Several clients may be waiting behind one poll event, so it accepts until none is left.
        while (true) {
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            const int yes = 1;
            // Turns off Nagle's algorithm, so a small reply is not held back until earlier data is
            // acknowledged.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // Creates a fresh entry even when the kernel reuses a descriptor number, because
            // drop() has erased the old one. Otherwise the new client would inherit the last one's
            // buffers.
            Connection& c = connections_[fd];
            c.fd = fd;
            c.serverId = serverId;
            c.session = game_.openSession(serverId);
            logLine("connection " + std::to_string(c.session) + " on server " + std::to_string(serverId));
        }
    }

    // False when the connection is to be closed.
    bool readFrom(Connection& c) {
        char buffer[16384];
        while (true) {
            const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n == 0) {
                logLine("connection " + std::to_string(c.session) + " closed by the client");
                return false;
            }
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
                if (errno == EINTR) continue;
                logLine("connection " + std::to_string(c.session) + ": " + std::strerror(errno));
                return false;
            }
            c.in.append(buffer, static_cast<size_t>(n));
            answerLines(c);
            // Checked after answerLines() has removed the complete lines, so what is measured is
            // one unfinished line and not the sum of many short ones. This bounds the memory a
            // client that never sends a line feed can take up.
            if (c.in.size() > kMaxLine) {
                logLine("connection " + std::to_string(c.session) + ": line too long, closing");
                return false;
            }
        }
    }

    // Hands every complete line to the game and queues its replies.
    void answerLines(Connection& c) {
        // `start` is where the next line begins. With "abcd\r\nxy" the first line feed is at 5,
        // the line is "abcd" once its carriage return is gone, and `start` becomes 6. The
        // `continue` statements below still advance it, so skipped lines are consumed too.
        size_t start = 0;
        for (size_t end; (end = c.in.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = c.in.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;  // a body's own line feed followed by the framing one
            if (line.size() < 4) {
                logLine("connection " + std::to_string(c.session) + ": line without a code dropped");
                continue;
            }
            for (const std::string& reply : game_.handle(c.session, line)) c.out += reply;
        }
        // Removes all the consumed lines in one go and keeps the unfinished tail, "xy" in the
        // example, for the next recv() to complete. Without any line feed `start` is 0 and nothing
        // is removed.
        c.in.erase(0, start);
    }

    // Sends until the queue is empty or the socket is full. Being full is no failure: the rest
    // stays in `out`, which makes run() ask for POLLOUT. False means the connection is to be
    // closed.
    bool writeTo(Connection& c) {
        while (!c.out.empty()) {
            const ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
                if (errno == EINTR) continue;
                logLine("connection " + std::to_string(c.session) + ": " + std::strerror(errno));
                return false;
            }
            c.out.erase(0, static_cast<size_t>(n));
        }
        return true;
    }

    // Erasing the entry ends the Connection, so references to it, such as run()'s iterator, must
    // not be used afterwards.
    void drop(int fd) {
        auto it = connections_.find(fd);
        if (it == connections_.end()) return;
        game_.closeSession(it->second.session);
        close(fd);
        connections_.erase(it);
    }

    GameServerStandIn& game_;
    std::map<int, int> listeners_;  // fd -> game server id
    std::map<int, Connection> connections_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Answered before any file is read or socket opened, so it works while another server holds
    // the port.
    if (options.list) {
        printList();
        std::fputs(GameServerStandIn::newClubLeague(options.game).c_str(), stdout);
        return 0;
    }

    // Signals only wake the loop, which then closes everything and returns.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        logLine("cannot make the signal pipe");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a closed pipe, for instance a stdout whose reader has gone, then fails with an
    // error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);

    bool fromFile = false;
    options.game.templates = standin::templateIdsFromFile(options.presetSql, &fromFile);
    options.game.templateNames = standin::templateNamesFromFile(options.presetSql);
    if (!fromFile) logLine("preset templates not readable, using 1001..1160");
    // Keeps the directory with its slash: "a/b/cardtemplate.sql" gives "a/b/road_team.sql". A path
    // without a slash gives "road_team.sql" in the working directory.
    const size_t slash = options.presetSql.find_last_of('/');
    const std::string roadSql =
        (slash == std::string::npos ? std::string() : options.presetSql.substr(0, slash + 1)) +
        "road_team.sql";
    options.game.roadOpponents = standin::roadOpponentsFromFile(roadSql);
    if (options.game.roadOpponents.empty()) logLine("road steps not readable in " + roadSql);
    int catalogues = 0;
    options.game.productTags = standin::productTagsIn(options.assetsDir, &catalogues);
    // Like the two checks above, this only logs; the server starts all the same.
    if (catalogues < 2) logLine("shop catalogues not all readable in " + options.assetsDir);

    // Game server 2001 listens on the given port; 2002 on a free one. The server list names both.
    std::vector<GameServerEntry> servers = {{2001, "公测1服 电信", "127.0.0.1", 0, 0},
                                            {2002, "公测2服 联通", "127.0.0.1", 0, 1}};
    GameServerStandIn game(options.game, servers);
    game.setLog(logLine);
    // Declared after `game`, which it refers to, so it is destroyed first.
    Loop loop(game);
    int firstPort = 0;
    for (size_t i = 0; i < servers.size(); ++i) {
        int port = 0;
        const int fd = listenOn(i == 0 ? options.port : 0, port);
        if (fd < 0) {
            logLine("cannot listen on 127.0.0.1:" + std::to_string(i == 0 ? options.port : 0) + ": " +
                    std::strerror(errno));
            return 1;
        }
        // The entries were made with port 0; the real port exists only once listenOn() has bound
        // the socket.
        game.setServerPort(servers[i].id, port);
        loop.addListener(fd, servers[i].id);
        if (i == 0) firstPort = port;
    }

    if (!options.portFile.empty()) {
        // Written aside and renamed, so a reader never sees a partial number.
        const std::string partial = options.portFile + ".partial";
        std::ofstream file(partial, std::ios::trunc);
        file << firstPort << "\n";
        file.close();
        // A failed open, write or close each leaves the stream in a failed state, so one test
        // after close() covers them all and an incomplete file is not renamed. The sockets already
        // listen by now, so a reader of the port can connect at once.
        if (!file || std::rename(partial.c_str(), options.portFile.c_str()) != 0)
            logLine("cannot write the port file");
    }

    std::printf("listening on 127.0.0.1:%d\n", firstPort);
    for (const GameServerEntry& s : game.servers())
        std::printf("server %d \"%s\" on 127.0.0.1:%d\n", s.id, s.name.c_str(), s.port);
    // stdout is buffered in full when it is a pipe or a file. Without the flush a script waiting
    // for the port line would see nothing, as run() returns only on a signal or a poll error.
    std::fflush(stdout);
    loop.run();
    logLine("stopped");
    return 0;
}
