/*
 * Runs the server binary as a child process and speaks its line protocol over TCP, so a test can
 * check the whole program from outside. A test builds a StandInProcess, checks started(), calls
 * readPorts() once to learn the ports, connects a LineClient to one of them, and ends with stop()
 * or the destructor. Both classes read through the free readLine(), each with its own `pending`
 * text, so bytes that arrive behind a line feed wait for the next call. The child's stdout comes
 * through a pipe, while its stderr goes to a file that log() reads.
 */
#pragma once
// The built brevinor-server as a child process for end-to-end tests, and a plain line client.
//
// Every wait is bounded (poll with a time-out); nothing sleeps.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

extern char** environ;

namespace toolstest {

// Milliseconds; the default limit of a single wait, not of a whole test.
constexpr int kWaitMs = 5000;

inline std::string serverProgram() { return testsupport::binaryDir() + "/tools/brevinor-server"; }

// Reads one line (without its line feed) from `fd`, keeping what follows in `pending`; false when
// nothing complete arrives within `timeoutMs` or the peer closes.
inline bool readLine(int fd, std::string& pending, std::string& line, int timeoutMs = kWaitMs) {
    // The deadline is set once, so a line that arrives in several pieces shares one time budget.
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The kept text is searched before the clock is looked at, so a line that has already
        // arrived is returned even with a time-out of 0.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // A time-out and an interrupted poll both come back here; the loop then works out the time
        // left again and ends through the check above.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[8192];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // 0 means the peer closed. An unfinished last piece stays in `pending` and is not reported
        // as a line.
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
    }
}

class StandInProcess {
public:
    explicit StandInProcess(const std::vector<std::string>& args = {}) {
        logPath_ = testsupport::makeTempDir("standin") + "server.log";
        int out[2];
        // Without a pipe nothing is spawned: `pid_` and `stdout_` stay -1, so started() is false
        // and nextLine() fails at once.
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> all{serverProgram()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // `argv` points into the strings of `all`, so `all` must be complete before the first
        // pointer is taken and must outlive the spawn call. The null pointer after the loop ends
        // the list, as posix_spawn requires.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number and may leave the pid unspecified on failure, hence
        // the explicit -1 that the other methods test for.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end; otherwise reading the pipe would not
        // see the end of the stream after the child has exited.
        close(out[1]);
        stdout_ = out[0];
    }

    ~StandInProcess() {
        // After a successful stop() `pid_` is -1, so a pid the system may have given to another
        // process is not signalled. SIGKILL cannot be caught, and waitpid then removes the zombie.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) close(stdout_);
    }

    // A copy would own the same pid and descriptor and would kill and close them a second time.
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next stdout line.
    bool nextLine(std::string& line, int timeoutMs = kWaitMs) {
        return stdout_ >= 0 && readLine(stdout_, pending_, line, timeoutMs);
    }
    // Reads the start-up lines: "listening on 127.0.0.1:PORT" then one line per game server.
    bool readPorts() {
        std::string line;
        // rfind with position 0 is a starts-with test: it looks for the prefix at the start of the
        // line and nowhere else.
        if (!nextLine(line) || line.rfind("listening on 127.0.0.1:", 0) != 0) return false;
        firstLine_ = line;
        port_ = std::atoi(line.c_str() + std::strlen("listening on 127.0.0.1:"));
        for (int i = 0; i < 2; ++i) {
            if (!nextLine(line)) return false;
            const size_t colon = line.rfind(':');
            serverPorts_.push_back(colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1));
        }
        return port_ > 0;
    }
    const std::string& firstLine() const { return firstLine_; }
    int port() const { return port_; }
    const std::vector<int>& serverPorts() const { return serverPorts_; }

    // Sends `signal` and waits up to `timeoutMs` for the exit; true with the wait status when it ended.
    bool stop(int signal, int& status, int timeoutMs = kWaitMs) {
        if (pid_ <= 0) return false;
        // A pidfd becomes readable when its process exits, which gives the wait a time-out that
        // waitpid does not offer. It is opened before the signal is sent, while the pid still
        // surely names this child.
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        kill(pid_, signal);
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            const int ready = poll(&p, 1, timeoutMs);
            close(pidfd);
            // On a time-out `pid_` is kept, so the caller can try a stronger signal and the
            // destructor still kills the child.
            if (ready <= 0) return false;
        }
        if (waitpid(pid_, &status, 0) != pid_) return false;
        pid_ = -1;
        return true;
    }

    // Reads the file anew at each call, so it shows what the child has written so far, also while
    // it is running.
    std::string log() const {
        std::ifstream in(logPath_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string pending_;
    std::string logPath_;
    std::string firstLine_;
    int port_ = 0;
    std::vector<int> serverPorts_;
};

// A blocking TCP client on 127.0.0.1 that writes texts and reads reply lines with bounded waits.
class LineClient {
public:
    explicit LineClient(int port) {
        // SOCK_CLOEXEC keeps the socket out of child processes that are started while this client
        // is open.
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            // After a failed connect the descriptor is given up at once, so that connected() needs
            // nothing but `fd_`.
            close(fd_);
            fd_ = -1;
        }
    }
    ~LineClient() { closeNow(); }
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool write(const std::string& bytes) {
        size_t done = 0;
        while (fd_ >= 0 && done < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
            // peer an error result instead of a SIGPIPE that would end the test program.
            const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return done == bytes.size();
    }
    // The next reply line without its line feed, or "" after the time-out.
    std::string readLine(int timeoutMs = kWaitMs) {
        std::string line;
        // The qualified name is needed because the member function hides the free one. An empty
        // reply line also gives "", so the result alone does not tell it from a time-out.
        if (fd_ < 0 || !toolstest::readLine(fd_, pending_, line, timeoutMs)) return "";
        return line;
    }
    void closeNow() {
        if (fd_ >= 0) close(fd_);
        // The -1 makes a second call, and the destructor after an explicit close, do nothing.
        fd_ = -1;
    }

private:
    int fd_ = -1;
    std::string pending_;
};

}  // namespace toolstest
