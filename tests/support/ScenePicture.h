#pragma once
// "Save a picture of the running scene": a PNG of what the running scene shows, at the full design
// size (one pixel per design point), drawn by the software render texture over an opaque black
// screen. Screen tests call it to look at a screen; the host's script uses it for its picture step.
#include <string>

namespace testsupport {

// Saves to `path` (a relative path is taken from the current directory). False, with a logged
// reason, when no scene is running or the file cannot be written.
bool savePicture(const std::string& path);

}  // namespace testsupport
