#pragma once
// Rows of a preset table that the game reads again and again (commentary templates, tips, road
// teams), read from the preset once per preset connection and kept: a new connection (a new copy of
// the file) reads them again, and rows of the old one are dropped then.
//
// Main thread only, like the connections.
#include <cstdint>
#include <functional>
#include <utility>

namespace db {

// The number of the open preset connection (0 when there is none); see KompexSQLiteManage.
uint64_t presetConnection();

template <typename Rows>
class PresetRows {
public:
    // Fills the rows from the preset; false when the reading failed (it has logged why).
    using Loader = std::function<bool(Rows&)>;

    explicit PresetRows(Loader load) : load_(std::move(load)) {}

    // The rows of the current connection, read at the first use on it. Null when there is no preset
    // or its rows cannot be read; the next call then tries again.
    const Rows* get() {
        const uint64_t connection = presetConnection();
        if (connection != connection_) {
            rows_ = Rows();
            connection_ = 0;
            if (connection == 0) return nullptr;
            if (!load_(rows_)) {
                rows_ = Rows();
                return nullptr;
            }
            connection_ = connection;
        }
        return &rows_;
    }

private:
    Loader load_;
    uint64_t connection_ = 0;  // the connection `rows_` were read on; 0 for none
    Rows rows_;
};

}  // namespace db
