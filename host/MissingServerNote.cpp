/*
 * Follows the link's status from frame to frame and prints one hint for a run of failed connects.
 * last_ drops frames without a change, and noted_ keeps later failures quiet until the link has
 * been up.
 */
#include "host/MissingServerNote.h"

#include <string>

#include "Classes/Util/Socket/CNetDelegate.h"
#include "host/Transcript.h"

namespace host {

void MissingServerNote::afterFrame() {
    const SocketStatus status = link_.getStatus();
    if (status == last_) return;
    last_ = status;
    if (status == SocketConnected) {
        noted_ = false;
        return;
    }
    const bool failed = status == SocketConnectError || status == SocketDisconnected || status == SocketConnectFailed;
    // A retry that passes through another status and fails again still finds noted_ set, so it
    // adds no second note.
    if (!failed || noted_) return;
    noted_ = true;
    const CInetAddress& address = link_.getInetAddress();
    transcript_.print("host", "no game server answers at " + address.getIp() + ":" +
                                  std::to_string(address.getPort()) +
                                  "; host/play.sh SCRIPT starts the stand-in game server and plays SCRIPT "
                                  "against it, or give a running one with --server HOST:PORT");
}

}  // namespace host
