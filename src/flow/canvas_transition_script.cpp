/*
 * Covers the screen, carries out a scene command and uncovers the next screen. A new overlay
 * starts with its panels closed and open set; update moves them outwards until finOuverture hides
 * them. fermeture puts them in the open position and stores a command, update brings them
 * together, and finFermeture hands the command to carryOut. While stageChangeMode holds, update
 * moves the clouds and the plane instead, and CanvasLevelUpScript, not a command, brings the next
 * stage. An opening under way goes before a closing.
 */
#include "flow/canvas_transition_script.h"

#include <algorithm>

#include "audio/music_player.h"
#include "audio/sounds_control.h"
#include "flow/canvas_level_up_script.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

CanvasTransitionScript* CanvasTransitionScript::instance = nullptr;
// Higher is slower. It divides steps taken per frame, so 0.7 / 12.525 moves a cloud about 5.6% of
// its remaining distance each frame, whatever the frame rate.
float CanvasTransitionScript::tempsDeplacement = 12.525f;

namespace {

constexpr platform::Color kPanelColour{35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1};
constexpr platform::Color kTransparent{1, 1, 1, 0};
// The targets lie this far beyond the end positions, so the exponential approach meets the end
// test in a finite number of frames.
constexpr float kBeyond = 0.01f;
constexpr float kMargin = 0.02f;  // panels overlap a little so no seam shows

void setLocalX(GameObject* o, float x) {
    if (!o) return;
    const Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, p.z});
}

void setLocalY(GameObject* o, float y) {
    if (!o) return;
    const Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, y, p.z});
}

// A missing object reads as 0, a valid position too, so end tests check the pointer as well.
float localX(const GameObject* o) { return o ? o->transform().localPosition().x : 0; }

void approachX(GameObject* o, float x, float f) {
    if (o) setLocalX(o, localX(o) + (x - localX(o)) * f);
}

void approachY(GameObject* o, float y, float f) {
    if (!o) return;
    const float now = o->transform().localPosition().y;
    setLocalY(o, now + (y - now) * f);
}

// Moves the object's local (x, y) toward `target` by the fraction `f` of the remaining distance.
void approach(GameObject* o, Vec2 target, float f) {
    if (!o) return;
    const Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x + (target.x - p.x) * f, p.y + (target.y - p.y) * f, p.z});
}

void setScale(GameObject* o, Vec3 scale) {
    if (o) o->transform().setLocalScale(scale);
}

void show(GameObject* o, bool visible) {
    if (o) o->setActive(visible);
}

void tint(GameObject* panel, platform::Color colour) {
    if (!panel) return;
    if (auto* image = panel->getComponent<platform::Image>()) image->setColor(colour);
}

}  // namespace

void CanvasTransitionScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    // Covers everything until the first frame has measured the screen.
    setScale(button, {1000, 1000, 1});
}

void CanvasTransitionScript::start() {
    if (instance != this) return;
    measure();
    const float w = largeurLeftRight;
    const float h = halfHeight_;
    setScale(left, {w + kMargin, 2 * h + kMargin, 1});
    setScale(right, {w + kMargin, 2 * h + kMargin, 1});
    setScale(top, {2 * w + kMargin, h + kMargin, 1});
    setScale(down, {2 * w + kMargin, h + kMargin, 1});
    // Closed position: with W = 0.5 the left panel, 0.52 wide, is centred at -0.25 and spans -0.51
    // to 0.01, if its image is one unit wide at scale 1.
    setPanelsAt(0.5f, 0.5f);
    setScale(button, {2 * w, 2 * h, 1});
    // Opening after a stage change: the clouds do the covering, so the panels turn clear, and the
    // blocker goes at once so that taps work while the clouds part.
    if (stageChangeMode()) {
        for (GameObject* panel : {left, right, top, down}) tint(panel, kTransparent);
        show(leftNuages, true);
        show(rightNuages, true);
        show(button, false);
        peutClick = true;
    }
}

// W and H from the main camera; without one, from the screen as the game camera frames it.
void CanvasTransitionScript::measure() {
    // The closings call this too, in case one is asked for before start has run; later calls keep
    // the first sizes.
    if (measured_) return;
    measured_ = true;
    cam = platform::Camera::main();
    float h = 0.5f;
    float aspect = 1;
    if (cam) {
        h = cam->orthographicSize();
        aspect = cam->aspect();
    } else {
        const float sw = static_cast<float>(platform::Screen::width());
        const float sh = static_cast<float>(platform::Screen::height());
        if (sw > 0 && sh > 0) {
            // Gives W = 0.5 on any screen: 1080 x 1920 makes H = 0.889 and aspect 0.5625. A screen
            // reporting zero keeps H = 0.5 and aspect 1.
            h = 0.5f * sh / sw;
            aspect = sw / sh;
        }
    }
    largeurLeftRight = h * aspect;
    largeurTopDown = 2 * h * aspect;
    halfHeight_ = h;
}

// Left and right panels at ∓factor × W, top and bottom at ±factor × H.
void CanvasTransitionScript::setPanelsAt(float leftRightFactor, float topDownFactor) {
    const float w = largeurLeftRight;
    const float h = halfHeight_;
    setLocalX(left, -leftRightFactor * w);
    setLocalY(left, 0);
    setLocalX(right, leftRightFactor * w);
    setLocalY(right, 0);
    setLocalX(top, 0);
    setLocalY(top, topDownFactor * h);
    setLocalX(down, 0);
    setLocalY(down, -topDownFactor * h);
}

bool CanvasTransitionScript::stageChangeMode() const {
    return CanvasLevelUpScript::instance && CanvasLevelUpScript::instance->marche;
}

void CanvasTransitionScript::update() {
    if (instance != this) return;
    const bool levelUp = stageChangeMode();
    // A closing asked for during the opening waits for the opening to end (on its next frame,
    // since the panels were put in the open position).
    if (open) {
        if (levelUp) ouvertureLevelUp();
        else ouverture();
    } else if (close) {
        if (levelUp) fermetureLevelUpStep();
        else fermetureStep();
    }
}

void CanvasTransitionScript::activation() {
    for (GameObject* panel : {left, right, top, down}) show(panel, true);
    show(button, true);
}

void CanvasTransitionScript::ouverture() {
    if (left && !left->activeSelf()) activation();
    // At 60 frames a second this is 20 * 0.5 / 60, about 0.17 of the remaining distance. The upper
    // clamp keeps a long frame from overshooting the target.
    const float f = std::clamp(platform::Time::deltaTime() * vitesse * 0.5f, 0.0f, 1.0f);
    movePanels(1.5f, kBeyond, f);
    // The left panel speaks for all four, which move by the same fraction; without it the opening
    // ends at once.
    if (!left || localX(left) <= -1.5f * largeurLeftRight) finOuverture();
}

// Twice as fast as the opening.
void CanvasTransitionScript::fermetureStep() {
    if (left && !left->activeSelf()) activation();
    const float f = std::clamp(platform::Time::deltaTime() * vitesse, 0.0f, 1.0f);
    // The negative `beyond` puts the target inside the closed position: with W = 0.5 the left
    // panel heads for -0.24 and the closing ends once it reaches -0.25, after 10 frames at 60 a
    // second.
    movePanels(0.5f, -kBeyond, f);
    if (!left || localX(left) >= -0.5f * largeurLeftRight) finFermeture();
}

// Each panel moves the fraction f of the way toward factor × W (or H) plus `beyond` outwards from
// the middle, keeping its other coordinate.
void CanvasTransitionScript::movePanels(float factor, float beyond, float f) {
    const float w = largeurLeftRight;
    const float h = halfHeight_;
    objectif = {-(factor * w + beyond), 0};
    approachX(left, objectif.x, f);
    objectif = {factor * w + beyond, 0};
    approachX(right, objectif.x, f);
    objectif = {0, factor * h + beyond};
    approachY(top, objectif.y, f);
    objectif = {0, -(factor * h + beyond)};
    approachY(down, objectif.y, f);
}

void CanvasTransitionScript::finOuverture() {
    open = false;
    for (GameObject* panel : {left, right, top, down}) show(panel, false);
    show(leftNuages, false);
    show(rightNuages, false);
    show(button, false);
    peutClick = true;
}

// A second call before the screen is covered starts the closing again and replaces the command.
void CanvasTransitionScript::fermeture(const std::string& ou) {
    measure();
    close = true;
    setPanelsAt(1.5f, 1.5f);
    ouVaNous = ou;
}

void CanvasTransitionScript::finFermeture() {
    // Cleared first, so the command is carried out once and not again on the next frame.
    close = false;
    carryOut(ouVaNous);
}

void CanvasTransitionScript::carryOut(const std::string& command) {
    if (command == "restart") {
        if (MusicPlayer::instance) MusicPlayer::instance->restart();
        engine().loadScene(engine().activeSceneName());
    } else if (command == "goOptions") {
        engine().loadScene("OptionsScene");
    } else if (command == "goStats") {
        engine().loadScene("StatsScene");
    } else if (command == "goMenu") {
        engine().loadScene("MenuScene");
    } else if (command == "quitOptions" || command == "quitStats" || command == "quitMenu") {
        engine().loadScene("GameScene");
    } else {
        platform::logWarning("CanvasTransitionScript: no scene for the command \"" + command +
                             "\"; the screen stays covered");
    }
}

// ---------------------------------------------------------------- stage change

void CanvasTransitionScript::fermetureLevelUp() {
    measure();
    peutClick = false;
    close = true;
    show(button, true);
    show(leftNuages, true);
    show(rightNuages, true);
    if (leftNuages) leftNuages->transform().setLocalPosition({-0.85f, 0, leftNuages->transform().localPosition().z});
    if (rightNuages) rightNuages->transform().setLocalPosition({0.85f, 0, rightNuages->transform().localPosition().z});
    show(avion, true);
    // The plane starts just below the screen, allowing for its final size: 0.3 * 2 / 2 = 0.3 under
    // the lower edge.
    if (avion)
        avion->transform().setLocalPosition(
            {0, -(0.5f * hauteurAvion * objectifScale) - halfHeight_, avion->transform().localPosition().z});
    if (SoundsControl::instance) SoundsControl::instance->playPlane();
    // Asking here gives the pictures the plane's whole flight to arrive before
    // fermetureLevelUpStep starts polling for them.
    if (CanvasLevelUpScript::instance) CanvasLevelUpScript::instance->prechargeNextDecor();
}

// Per frame, not scaled by the frame time.
void CanvasTransitionScript::fermetureLevelUpStep() {
    if (state == 1) {
        auto* levelUp = CanvasLevelUpScript::instance;
        // The clouds stay closed until the next stage's pictures are there (fetched while playing).
        if (levelUp && !levelUp->nextDecorArrived()) return;
        // Once only: the next stage's scene replaces this one at the end of the frame.
        close = false;
        if (levelUp) levelUp->lancementNextDecor();
        return;
    }
    vitesseDeplacement = 0.7f / tempsDeplacement;
    approach(leftNuages, {-0.14f, 0}, vitesseDeplacement);
    approach(rightNuages, {0.14f, 0}, vitesseDeplacement);
    // The targets lie 0.01 further in, so the approach can pass 0.15; the left cloud's position
    // then pins both.
    if (leftNuages && localX(leftNuages) > -0.15f) {
        setLocalX(leftNuages, -0.15f);
        setLocalX(rightNuages, 0.15f);
    }
    const float h = halfHeight_;
    if (avion) {
        // Crosses 2H plus the plane's final height in 12.525 * 5 = 62.6 steps, so the plane is
        // past the top on the 63rd frame. The growth uses the same divisors and adds 1 to the
        // scale over that flight.
        vitesseDeplacement = (2 * h + hauteurAvion * objectifScale) / tempsDeplacement / 5;
        avion->transform().translate({0, vitesseDeplacement, 0});
        const float grow = (objectifScale - 1) / tempsDeplacement / 5;
        const Vec3 s = avion->transform().localScale();
        avion->transform().setLocalScale({s.x + grow, s.y + grow, 1});
    }
    // The plane alone ends this phase, not the clouds; without a plane it ends on the first frame.
    if (!avion || avion->transform().localPosition().y > h + 0.5f * hauteurAvion * objectifScale) state = 1;
}

void CanvasTransitionScript::ouvertureLevelUp() {
    vitesseDeplacement = 0.7f / tempsDeplacement;
    approach(leftNuages, {-0.86f, 0}, vitesseDeplacement);
    approach(rightNuages, {0.86f, 0}, vitesseDeplacement);
    if (!leftNuages || localX(leftNuages) <= -0.85f) {
        // Comes first so that the clouds are hidden and `open` is cleared when finTransition is
        // called.
        finOuverture();
        if (CanvasLevelUpScript::instance) CanvasLevelUpScript::instance->finTransition();
    }
}

// A destroyed duplicate must not clear the pointer to the overlay in use.
void CanvasTransitionScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasTransitionScript::reActive() {
    for (platform::GameObject* panel : {left, right, top, down}) {
        if (!panel) continue;
        if (auto* image = panel->getComponent<platform::Image>()) image->setColor(kPanelColour);
    }
}
