#include "flow/splash_script.h"

void SplashScript::start() { temps = platform::Time::realtimeSinceStartup(); }

// `go` keeps a long frame, or the frames before the load takes effect, from asking twice.
void SplashScript::update() {
    if (go || platform::Time::realtimeSinceStartup() - temps < kDelay) return;
    go = true;
    engine().loadScene("GameScene");
}
