#include "tests/support/ScenePicture.h"

#include <unistd.h>

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderTexture.h"

namespace testsupport {

bool savePicture(const std::string& path) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        engine::log(engine::LogLevel::Error, "savePicture: no running scene");
        return false;
    }
    std::string target = path;
    if (!target.empty() && target[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) target = std::string(cwd) + "/" + target;
    }
    engine::Size size = director->getWinSize();
    render::RenderTexture texture(static_cast<int>(std::lround(size.width)),
                                  static_cast<int>(std::lround(size.height)));
    texture.beginWithClear(engine::Color4B(0, 0, 0, 255));
    texture.visit(scene);
    texture.end();
    return texture.saveToFile(target, render::ImageFormat::Png);
}

}  // namespace testsupport
