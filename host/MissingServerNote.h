#pragma once
// Tells the user when no game server answers at the address the game tries. Without --server the
// game tries its default server, and while nothing answers the screen only waits; the note says what
// happened and how to start the stand-in game server. It is written once, and again only after the
// link had been up in between.
#include "Classes/Util/Socket/SocketStatus.h"

class CNetDelegate;

namespace host {

class Transcript;

class MissingServerNote {
public:
    MissingServerNote(const CNetDelegate& link, Transcript& transcript) : link_(link), transcript_(transcript) {}

    // After each frame: notes a connect that failed or timed out.
    void afterFrame();

private:
    const CNetDelegate& link_;
    Transcript& transcript_;
    SocketStatus last_ = SocketIdle;
    bool noted_ = false;
};

}  // namespace host
