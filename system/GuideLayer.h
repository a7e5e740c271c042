#pragma once
// The system tab's game guide (hub tag 501): the local page "userguide.html" of the application's
// assets in the activity's web view, laid over the page between the title bar and the back button
// from the moment the page is built until it goes back. While it is up the hub's top-bar area (the
// club statistics) takes no touch; going back makes it touchable again.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/QZWebView.h"
#include "platform/engine/Ref.h"

class GuideLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(GuideLayer)
    bool init() override;
    void back(engine::Node* sender);
    // A page that goes without its back button (the hub torn down under it) takes the native view
    // with it.
    ~GuideLayer() override;

    QZWebView* getWebView() const { return webView_.get(); }
    const char* getTypeName() const override { return "GuideLayer"; }

    static constexpr const char* kGuideUrl = "file:///android_asset/userguide.html";

protected:
    GuideLayer() = default;

private:
    engine::RefPtr<QZWebView> webView_;
};
