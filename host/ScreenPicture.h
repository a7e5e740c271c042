#pragma once
// A picture of the running scene over the whole design frame, drawn by the software renderer.
#include <string>

namespace host {

// Whether this build has the software renderer (without it no picture can be saved).
bool canDrawPictures();

// Saves the picture as PNG, or JPEG for ".jpg"/".jpeg" (a relative name is taken from the working
// directory), making its folder when missing. False with the reason in `why` when there is no scene,
// no renderer, or the folder cannot be made or the file written; `path` receives the absolute path.
bool saveScreenPicture(const std::string& file, std::string& path, std::string& why);

}  // namespace host
