/*
 * Shares a picture of the running scene. `shareScreen` has `ScreenShoot` draw the scene at half
 * size into a JPEG, then opens the share menu with texts and the path of that file. The outcome
 * comes back through `onShareResult`, which shows a tip and, on success, sends a message to the
 * server. The steps are linked by one fixed path, `screenShootPath`, so each new screenshot takes
 * the place of the last.
 */
#include "Classes/Util/ShareUtils.h"

#include <exception>

#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilTips.h"
#include "app/Settings.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderTexture.h"

namespace {

// Puts the scene's scale and anchor back when the screenshot ends, however it ends.
class SceneTransformRestorer {
public:
    // Needs a scene that is not null and outlives this object, since the pointer holds no
    // reference. Both scales are stored, so a scene with uneven scales gets them back exactly.
    explicit SceneTransformRestorer(engine::Node* scene)
        : scene_(scene),
          anchor_(scene->getAnchorPoint()),
          scaleX_(scene->getScaleX()),
          scaleY_(scene->getScaleY()) {}
    ~SceneTransformRestorer() {
        scene_->setScaleX(scaleX_);
        scene_->setScaleY(scaleY_);
        scene_->setAnchorPoint(anchor_);
    }
    SceneTransformRestorer(const SceneTransformRestorer&) = delete;
    SceneTransformRestorer& operator=(const SceneTransformRestorer&) = delete;

private:
    engine::Node* scene_;
    engine::Point anchor_;
    float scaleX_, scaleY_;
};

// A tip with only OK on the running scene (none without a scene).
void showResultTip(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    UtilTips* tip = UtilTips::create();
    if (!tip) return;
    tip->setHiddenButton(false);
    tip->setTip(text);
    scene->addChild(tip, popup::kTipZ);
}

}  // namespace

std::string ShareUtils::screenShootPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + filename;
}

bool ShareUtils::ScreenShoot() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        engine::log(engine::LogLevel::Warn, "ShareUtils: no running scene to take a screenshot of");
        return false;
    }
    const engine::Size visible = director->getVisibleSize();
    // Half the visible size, truncated to whole pixels: 720 x 1201 gives 360 x 600.
    render::RenderTexture texture(static_cast<int>(visible.width * 0.5f),
                                  static_cast<int>(visible.height * 0.5f));
    bool saved = false;
    try {
        // Declared inside the try block, so the live scene has its own transform back before the
        // catch handler runs, and also after a normal save.
        SceneTransformRestorer restore(scene);
        texture.begin();
        scene->setScale(0.5f);
        // With the anchor at (0, 0) the scene shrinks toward its origin corner, which lines it up
        // with the half-size texture.
        scene->setAnchorPoint(engine::Point(0, 0));
        texture.visit(scene);
        texture.end();
        saved = texture.saveToFile(screenShootPath(), render::ImageFormat::Jpeg);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "ShareUtils: screenshot failed: %s", e.what());
        saved = false;
    }
    if (!saved) engine::log(engine::LogLevel::Warn, "ShareUtils: the screenshot could not be saved");
    return saved;
}

bool ShareUtils::getScreenShoot(render::Image* out) {
    if (!out) return false;
    std::string error;
    // Reads whatever file the last successful screenshot left at the path; if there is none, the
    // reason is logged and the result is false.
    if (!render::loadImageFile(screenShootPath(), out, &error)) {
        engine::logf(engine::LogLevel::Warn, "ShareUtils: screenshot not readable: %s", error.c_str());
        return false;
    }
    return true;
}

bool ShareUtils::delScreenShoot() { return engine::FileUtils::getInstance()->removeFile(screenShootPath()); }

// The image entry is just a path, so the screenshot has to be written before this content is
// handed to the share menu.
share::TextMap ShareUtils::shareContent() {
    return {
        {"content", "这是我在《Brevinor》中取得的最新战果。兄弟姐妹们快去下载" +
                        Settings::downloadShortLink() +
                        "与我一同战斗吧！强烈推荐，超好玩的游戏！！#Brevinor#"},
        {"image", screenShootPath()},
        {"title", "最近在玩一个超酷的游戏，快来下载一起玩吧！"},
        {"description", "Brevinor"},
        {"url", Settings::downloadPage()},
        {"type", "2"},
    };
}

void ShareUtils::shareScreen(const std::string& /*text*/) {
    if (!ScreenShoot()) {
        // Sharing without the picture would send an old one, or none: the player is told instead.
        showResultTip("分享失败！");
        return;
    }
    // The menu's outcome is not known here; `onShareResult` receives it.
    share::ShareSdk::showShareMenu({kWeChat, kTencentWeibo, kSinaWeibo}, shareContent(),
                                   engine::Point(kAnchorX, kAnchorY), kArrowDirection, onShareResult);
}

// A state other than success or failure passes without a tip or a message. Standard exceptions are
// caught and logged here, so they do not travel back into the share SDK that makes the call.
void onShareResult(int state, int /*platform*/, const share::TextMap& /*info*/,
                   const share::TextMap& /*error*/) {
    try {
        if (state == share::kStateSuccess) {
            showResultTip("分享成功！");
            // Sent without a `ReplyWait`, so no cover goes up and nothing here waits for the
            // reply.
            SocketManager::getInstance()->sendMessage("{}", "a018");
        } else if (state == share::kStateFail) {
            showResultTip("分享失败！");
        }
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "ShareUtils: share result not handled: %s", e.what());
    }
}
