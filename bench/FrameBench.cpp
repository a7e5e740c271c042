// The client's own CPU per frame on the idle hub, against an empty frame of the engine.
//
// Empty frame: the director's frame (clock, queued functions, scheduler, actions, scene swap,
// autorelease pool) with an empty scene running, before the game is launched.
// Idle hub: the game launched as brevinor-host launches it, the newcomer's walk played with the
// host's script player against the stand-in server (a child process), in the host's server-paced
// time as ./run.sh plays it (frames as fast as they go, waiting in real time only for the server's
// replies), five seconds of game time to settle, then frame after frame, unpaced, on the hub: its
// schedules and actions and the link's service (the socket polled each frame, replies read and
// dispatched). The host's own work (the transcript, the activity's calls) is not timed.
//
// Both are measured twice: frame after frame as fast as they run (caches warm), and paced, one frame
// every 1/30 s of wall time as a device shows them (the caches gone cold in between); a paced figure
// is the wall time of the frame alone.
//
// The walk is $BREVINOR_WALK, else the repository's newcomer walk; its server log and the host
// transcript stay in the scratch directory until the program ends.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "bench/FloorTable.h"
#include "bench/HubWalk.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"

namespace {

constexpr int kServiceEvery = 1024;  // frames between two untimed host services
constexpr int kPacedFrameMicros = 1000000 / 30;
constexpr int kPacedFrames = 600;  // twenty seconds

void frames(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    int sinceService = 0;
    for (auto _ : state) {
        director->mainLoop();
        if (++sinceService == kServiceEvery) {
            state.PauseTiming();
            bench::HubWalk::get().service();
            sinceService = 0;
            state.ResumeTiming();
        }
    }
}

// A connected loopback TCP socket with nothing to read, as the link's is between replies; -1 when
// one cannot be made.
class IdleSocket {
public:
    IdleSocket() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        client_ = socket(AF_INET, SOCK_STREAM, 0);
        if (client_ < 0 || connect(client_, reinterpret_cast<sockaddr*>(&address), size) != 0) return;
        server_ = accept(listener_, nullptr, nullptr);
    }
    ~IdleSocket() {
        for (int fd : {client_, server_, listener_}) {
            if (fd >= 0) close(fd);
        }
    }
    IdleSocket(const IdleSocket&) = delete;
    IdleSocket& operator=(const IdleSocket&) = delete;
    bool ready() const { return server_ >= 0; }
    // One look at the socket without waiting, as the link's service makes each frame.
    void poll() const {
        pollfd entry{client_, POLLIN, 0};
        ::poll(&entry, 1, 0);
    }

private:
    int listener_ = -1;
    int client_ = -1;
    int server_ = -1;
};

// One frame every 1/30 s; the host's service runs after each, untimed, as the host runs it. With
// `socket`, each frame also polls it once.
void pacedFrames(benchmark::State& state, const IdleSocket* socket = nullptr) {
    engine::Director* director = engine::Director::getInstance();
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        next += std::chrono::microseconds(kPacedFrameMicros);
        std::this_thread::sleep_until(next);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        if (socket) socket->poll();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        bench::HubWalk::get().service();
    }
}

void BM_EmptyEngineFramePaced(benchmark::State& state) {
    if (!bench::HubWalk::get().emptyScene()) {
        state.SkipWithError("the game is already launched in this run");
        return;
    }
    pacedFrames(state);
}

void BM_EmptyEngineFramePacedWithPoll(benchmark::State& state) {
    if (!bench::HubWalk::get().emptyScene()) {
        state.SkipWithError("the game is already launched in this run");
        return;
    }
    const IdleSocket socket;
    if (!socket.ready()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    pacedFrames(state, &socket);
}

void BM_IdleHubFramePaced(benchmark::State& state) {
    if (!bench::HubWalk::get().hub()) {
        state.SkipWithError(bench::HubWalk::get().failure.c_str());
        return;
    }
    pacedFrames(state);
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    if (!bench::HubWalk::get().emptyScene()) {
        state.SkipWithError("the game is already launched in this run");
        return;
    }
    frames(state);
}

void BM_IdleHubFrame(benchmark::State& state) {
    if (!bench::HubWalk::get().hub()) {
        state.SkipWithError(bench::HubWalk::get().failure.c_str());
        return;
    }
    frames(state);
    // Whether the link was still up at the end: its service is part of the frame only then.
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
    state.SetLabel("walk " + bench::HubWalk::get().walk.substr(bench::HubWalk::get().walk.rfind('/') + 1));
}

}  // namespace

// The empty frames first: they need the game not yet launched. Each repetition is ten minutes of
// game time (the hub's countdowns and refreshes come round as they would for a player who leaves it
// open).
constexpr int kTenMinutesOfFrames = 10 * 60 * 30;
BENCHMARK(BM_EmptyEngineFrame)
    ->Unit(benchmark::kNanosecond)
    ->Iterations(kTenMinutesOfFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EmptyEngineFramePaced)->Unit(benchmark::kNanosecond)->Iterations(kPacedFrames)->UseManualTime();
BENCHMARK(BM_EmptyEngineFramePacedWithPoll)
    ->Unit(benchmark::kNanosecond)
    ->Iterations(kPacedFrames)
    ->UseManualTime();
BENCHMARK(BM_IdleHubFrame)
    ->Unit(benchmark::kNanosecond)
    ->Iterations(kTenMinutesOfFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleHubFramePaced)->Unit(benchmark::kNanosecond)->Iterations(kPacedFrames)->UseManualTime();

int main(int argc, char** argv) {
    bench::RowOptions cpu;
    cpu.basis = bench::Basis::Cpu;
    bench::pairWithFloor("idle hub frame after the walk (floor: empty frame)",
                         "BM_IdleHubFrame/iterations:18000/repeats:5",
                         "BM_EmptyEngineFrame/iterations:18000/repeats:5", cpu);
    // Paced: the wall time of the frame alone, caches gone cold in the sleep between.
    bench::pairWithFloor("same, paced 1/30 s apart, cold caches (floor: same)",
                         "BM_IdleHubFramePaced/iterations:600/manual_time",
                         "BM_EmptyEngineFramePaced/iterations:600/manual_time");
    bench::RowOptions paced;
    paced.goal = 1.3;
    bench::pairWithFloor("  paced (floor: empty paced frame + 1 poll() of an idle socket)",
                         "BM_IdleHubFramePaced/iterations:600/manual_time",
                         "BM_EmptyEngineFramePacedWithPoll/iterations:600/manual_time", paced);
    return bench::run(argc, argv);
}
