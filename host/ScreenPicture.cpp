/*
 * Draws the running scene into an off-screen texture and saves it to a file. The renderer is found
 * at compile time through its header; without it the same functions still link, but report that no
 * picture can be made.
 */
#include "host/ScreenPicture.h"

#include <filesystem>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Scene.h"

#if __has_include("platform/render/RenderTexture.h")
#include "platform/render/RenderTexture.h"
#define BREVINOR_HOST_HAS_RENDER_TEXTURE 1
#endif

namespace host {

bool canDrawPictures() {
#ifdef BREVINOR_HOST_HAS_RENDER_TEXTURE
    return true;
#else
    return false;
#endif
}

bool saveScreenPicture(const std::string& file, std::string& path, std::string& why) {
    // Set before the first check, so the caller has the absolute path on failure too.
    path = std::filesystem::absolute(file).string();
#ifdef BREVINOR_HOST_HAS_RENDER_TEXTURE
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        why = "there is no scene to draw";
        return false;
    }
    // The texture has the design size, not the window's, so the picture's dimensions don't depend
    // on the frame.
    const engine::Size size = director->getOpenGLView()->getDesignResolutionSize();
    render::RenderTexture texture(static_cast<int>(size.width), static_cast<int>(size.height));
    texture.begin();
    texture.visit(scene);
    texture.end();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // An existing folder is no error here, which is why `error` is tested and not the returned
    // bool.
    std::filesystem::create_directories(folder, error);
    if (error) {
        why = "cannot create the folder " + folder.string() + ": " + error.message();
        return false;
    }
    if (!texture.saveToFile(path)) {
        why = "cannot be saved";
        return false;
    }
    return true;
#else
    why = "saving pictures is not available in this build";
    return false;
#endif
}

}  // namespace host
