#pragma once
// The application object the host starts: one per process (the latest constructed is the instance).
// `run()` calls applicationDidFinishLaunching; the host calls the background and foreground hooks.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Launches the application: returns 0 when the launch hook succeeded, 1 otherwise (an exception
    // in the hook is logged and counts as failure).
    int run();
    void setAnimationInterval(double seconds);
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
};

}  // namespace engine
