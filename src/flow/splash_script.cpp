#include "flow/splash_script.h"

#include "scenery/scenery_elements.h"
#include "state/variables.h"

void SplashScript::start() { temps = platform::Time::realtimeSinceStartup(); }

// `go` keeps a long frame, or the frames before the load takes effect, from asking twice.
void SplashScript::update() {
    if (go || platform::Time::realtimeSinceStartup() - temps < kDelay) return;
    // The start screen shows the current stage: the first scene stays until its pictures are in.
    if (Variables::instance && !decor::decorArrived(Variables::instance->quelleDeco)) return;
    go = true;
    engine().loadScene("GameScene");
}
