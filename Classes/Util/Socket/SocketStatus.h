#pragma once
// State of the game-server link's socket.

enum SocketStatus : int {
    SocketIdle = 0,            // no socket: initial, after close, after a failed read or write, peer closed
    SocketConnected = 1,       // connected
    SocketConnecting = 2,      // a non-blocking connect is under way
    SocketDisconnected = 3,    // the connect timed out
    SocketConnectError = 4,    // the connect ended with an error (refused, unreachable, network time-out)
    SocketConnectFailed = -2,  // the connect could not even start; reported at the next frame
};
