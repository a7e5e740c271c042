#pragma once
// The game launched as brevinor-host launches it and the newcomer's walk played with the host's
// script player against the stand-in server (a child process), in the host's server-paced time as
// ./run.sh plays it (frames as fast as they go, waiting in real time only for the server's
// replies), then five seconds of game time to settle on the hub. One per program: the engine and
// the game are process-wide.
//
// The walk is $BREVINOR_WALK, else the repository's newcomer walk; its server log and the host
// transcript stay in the scratch directory until the program ends.
#include <deque>
#include <memory>
#include <string>

#include "bench/ServerProcess.h"
#include "host/HostActivity.h"
#include "host/Transcript.h"

namespace bench {

class HubWalk {
public:
    static HubWalk& get();

    // An empty scene running, the game not launched; false once the game runs.
    bool emptyScene();
    // The hub after the walk (walked at the first call); false with `failure` set when the walk did
    // not get there.
    bool hub();
    // The host's own service between frames (the activity's calls, payments).
    void service();

    std::string failure;
    std::string walk;

private:
    HubWalk();
    std::string lastLines() const;
    void launchAndWalk();

    std::deque<std::string> lastLines_;  // before the transcript, which writes into it
    host::Transcript transcript_;
    std::string dataDir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<host::HostActivity> activity_;
    bool launched_ = false;
};

}  // namespace bench
