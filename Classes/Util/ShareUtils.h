#pragma once
// Sharing a match result: a half-size screenshot of the running scene saved as "share.jpg" in the
// writable directory, then the share SDK's menu (WeChat, Tencent Weibo, Sina Weibo) with the game's
// share texts, the picture and the download page. The SDK reports the outcome to `onShareResult`:
// success shows "分享成功！" and tells the game server ("a018", not waited for); failure shows
// "分享失败！"; any other state (begin, cancel) shows and sends nothing.
#include <string>

#include "platform/render/Image.h"
#include "platform/share/ShareSdk.h"

class ShareUtils {
public:
    // The screenshot's file name inside the writable directory.
    static constexpr const char* filename = "share.jpg";

    // Share SDK numbers of the platforms offered, in menu order, and where the menu points.
    static constexpr int kWeChat = 23;
    static constexpr int kTencentWeibo = 2;
    static constexpr int kSinaWeibo = 1;
    static constexpr int kArrowDirection = 8;
    static constexpr float kAnchorX = 560;
    static constexpr float kAnchorY = 700;

    // Takes the screenshot and opens the share menu. `text` (the caller passes the player's account
    // id) is not used. When the picture cannot be taken the menu is not opened and the player sees
    // "分享失败！".
    static void shareScreen(const std::string& text);
    // Draws the running scene at half its visible size into a render texture and saves it as JPEG
    // under `filename` in the writable directory (replacing an earlier one). The scene's scale and
    // anchor are put back whatever happens. False, with a logged reason, when there is no running
    // scene or the picture cannot be saved.
    static bool ScreenShoot();
    // The saved screenshot, decoded; false when there is none or it cannot be read.
    static bool getScreenShoot(render::Image* out);
    // Deletes the saved screenshot; false when there was none to delete.
    static bool delScreenShoot();

    // The full path of the screenshot: the writable directory + `filename`.
    static std::string screenShootPath();
    // The share menu's content: "content", "image", "title", "description", "url" and "type".
    static share::TextMap shareContent();
};

// The share SDK's result callback: state 1 success, 2 failure, anything else begin or cancel. The
// platform and the two dictionaries are not read.
void onShareResult(int state, int platform, const share::TextMap& info, const share::TextMap& error);
