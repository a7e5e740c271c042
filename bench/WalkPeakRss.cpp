// Peak memory of the newcomer's walk: runs brevinor-host with the walk script against the stand-in
// server (a child of this program as well) in a fresh data directory, in the host's default
// server-paced time as ./run.sh plays it, and prints the host's maximum resident set as the kernel
// accounts it for the finished child (wait4's rusage, ru_maxrss).
//
//   walk_peak_rss [WALK_SCRIPT]     (default: the repository's newcomer walk)
//
// Exit status: the host's (non-zero when the walk failed), 2 when the run could not be made.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ServerProcess.h"

extern char** environ;

int main(int argc, char** argv) {
    try {
        const std::string walk = argc > 1 ? argv[1] : bench::walkScript();
        const std::string logs = bench::scratchDir("brevinor-bench-walk");
        bench::ServerProcess server(logs + "server.log");
        const std::string transcript = logs + "host.out";
        std::vector<std::string> args = {BREVINOR_HOST_PATH,
                                         "--data",
                                         logs + "data",
                                         "--server",
                                         "127.0.0.1:" + std::to_string(server.port()),
                                         "--script",
                                         walk};
        std::vector<char*> argvHost;
        for (std::string& arg : args) argvHost.push_back(arg.data());
        argvHost.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, transcript.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argvHost[0], &actions, nullptr, argvHost.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            std::fprintf(stderr, "cannot start %s\n", BREVINOR_HOST_PATH);
            return 2;
        }
        int hostStatus = 0;
        struct rusage usage {};
        if (wait4(pid, &hostStatus, 0, &usage) != pid) {
            std::fprintf(stderr, "lost the host process\n");
            return 2;
        }
        server.stop();

        const int exitCode = WIFEXITED(hostStatus) ? WEXITSTATUS(hostStatus) : 128 + WTERMSIG(hostStatus);
        std::printf("%-58s %9.1f MiB  (ru_maxrss %ld KiB; user %.2f s, system %.2f s)\n",
                    "peak RSS of brevinor-host over the newcomer's walk", usage.ru_maxrss / 1024.0,
                    static_cast<long>(usage.ru_maxrss), usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6,
                    usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6);
        if (exitCode != 0) {
            std::printf("the walk did not finish (host status %d); its last lines:\n", exitCode);
            std::ifstream in(transcript);
            std::deque<std::string> last;
            for (std::string line; std::getline(in, line);) {
                last.push_back(line);
                if (last.size() > 15) last.pop_front();
            }
            for (const std::string& line : last) std::printf("  %s\n", line.c_str());
        }
        return exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walk_peak_rss: %s\n", e.what());
        return 2;
    }
}
