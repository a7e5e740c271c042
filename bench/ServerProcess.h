#pragma once
// The stand-in game server (tools/brevinor-server) as a child process on loopback, for the
// benchmarks that play the newcomer's walk. Stopped (SIGTERM, then waited for) when the object goes.
#include <sys/types.h>

#include <string>

namespace bench {

class ServerProcess {
public:
    // Starts the server on a free port and waits (at most 10 s) until it names its port; throws
    // std::runtime_error when it does not. Its output goes to `logFile` (/dev/null when empty).
    explicit ServerProcess(const std::string& logFile = std::string());
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    void stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace bench
