/*
 * Starts the server with port 0, so that the system picks a free port, and learns the number by
 * polling a file the child writes. `pid_` is positive only while there is a child to wait for, so
 * stop() can be called by hand and again by the destructor.
 */
#include "bench/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace bench {

ServerProcess::ServerProcess(const std::string& logFile) {
    const std::string portFile = scratchDir("brevinor-bench-server") + "port";
    const std::string output = logFile.empty() ? "/dev/null" : logFile;
    std::vector<std::string> args = {BREVINOR_SERVER_PATH, "--port", "0", "--port-file", portFile};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order added, so stderr joins stdout after its redirection.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start ") + BREVINOR_SERVER_PATH);
    }
    // The server writes the port file once it listens (wall-clock wait: this is a real process).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        int port = 0;
        // A file that is missing or still empty fails the read, and the loop tries again.
        if (in >> port && port > 0) {
            port_ = port;
            return;
        }
        int exitStatus = 0;
        // WNOHANG returns 0 while the child runs. A match means it has been reaped, so its id must
        // not be signalled later.
        if (waitpid(pid_, &exitStatus, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the stand-in server ended before it listened");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A constructor that throws gets no destructor call, so the child is ended here.
    stop();
    throw std::runtime_error("the stand-in server did not name its port within 10 s");
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int exitStatus = 0;
    waitpid(pid_, &exitStatus, 0);
    pid_ = -1;
}

}  // namespace bench
