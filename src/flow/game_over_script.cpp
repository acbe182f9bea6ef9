#include "flow/game_over_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "flow/double_coins_script.h"
#include "online/game_center_script.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "play/bandeau_script.h"
#include "play/game_control.h"
#include "rewards/ads_control.h"
#include "snapshots/canvas_pola_script.h"
#include "state/variables.h"

using platform::GameObject;
using platform::Vec3;

namespace {
constexpr int kWaitSteps = 121;
constexpr int kDarkenSteps = 161;
constexpr float kHalfBlack = 0.5f;
constexpr float kAlphaStep = 0.05f;
constexpr float kGrowStep = 0.2f;
constexpr float kBarPerGameSecond = 0.2f;  // the offer lasts 5 game seconds
constexpr float kDeclineAtBar = 0.6f;
constexpr int kSharePulseSteps = 30;
constexpr float kShareBig = 1.2f;
constexpr float kBannerOffScreen = -200;

bool videoOnScreen() { return AdsControl::instance && AdsControl::instance->adsVisible; }
int runScore() { return GameControl::instance ? GameControl::instance->score : 0; }
int bestScore() { return Variables::instance ? Variables::instance->bestScore : 0; }
// A score equal to the best is celebrated like a new best; a run that scored nothing is not.
bool newBest() { return runScore() != 0 && runScore() >= bestScore(); }

void clickSound() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

Vec3 scaleOf(const GameObject* o) { return o ? o->transform().localScale() : Vec3{}; }
void setScale(GameObject* o, Vec3 s) {
    if (o) o->transform().setLocalScale(s);
}
void setLocalX(GameObject* o, float x) {
    if (!o) return;
    const Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({x, p.y, p.z});
}
void setActive(GameObject* o, bool active) {
    if (o) o->setActive(active);
}
bool shown(const GameObject* o) { return o && o->activeSelf(); }

}  // namespace

// The banner waits off screen and the background starts clear, unless the panel comes back in its
// final state (reload code 10).
void GameOverScript::awake() {
    const bool back = Variables::instance && Variables::instance->reloadState == 10;
    if (screenBandeau) setLocalX(screenBandeau, back ? 0 : kBannerOffScreen);
    if (fond) fond->setColor({0, 0, 0, back ? kHalfBlack : 0});
    if (!gameCenterScript && GameControl::instance) gameCenterScript = GameControl::instance->gameCenterScript;
}

void GameOverScript::fixedUpdate() {
    if (videoOnScreen() || continuing_) return;
    temps += 1;
    if (temps >= kWaitSteps && state == 0) {
        state = 1;
    } else if (temps >= kDarkenSteps && state == 1) {
        stepDarkening();
    } else {
        switch (state) {
            case 2: stepBanner(); break;
            case 3: stepChoice(); break;
            case 10: stepContinueOpens(); break;
            case 11:
                if (scaleOf(buttonContinue).y + kGrowStep < 1) {
                    const Vec3 s = scaleOf(buttonContinue);
                    setScale(buttonContinue, {s.x, s.y + kGrowStep, s.z});
                } else {
                    setScale(buttonContinue, {1, 1, 1});
                    state = 12;
                }
                break;
            case 12: stepContinueOffer(); break;
            case 13: stepContinueCloses(); break;
            case 20: stepFinalSetUp(); break;
            case 21: stepFinalButtonsGrow(); break;
            case 22: stepShare(); break;
            default: break;
        }
    }
}

// The back key leaves the panel like the quit button.
void GameOverScript::update() {
    if (platform::Input::getKeyDown(platform::Key::Escape)) clickQuit();
}

void GameOverScript::celebrate() {
    setActive(cotillons, true);
    if (gameCenterScript) gameCenterScript->SubmitHighScore();
    if (Variables::instance) Variables::instance->setNewHighScoreFait();
}

void GameOverScript::stepDarkening() {
    if (!shown(cotillons) && newBest()) celebrate();
    const float alpha = fond ? fond->color().a : kHalfBlack;
    if (alpha + kAlphaStep < kHalfBlack) {
        if (fond) fond->setColor({0, 0, 0, alpha + kAlphaStep});
        return;
    }
    if (fond) fond->setColor({0, 0, 0, kHalfBlack});
    state = 2;
    setLocalX(screenBandeau, 0);
    setScale(screenBandeau, {1, 0, 1});
}

void GameOverScript::stepBanner() {
    const float full = bandeauScript ? bandeauScript->scale : 1.0f;
    const float y = scaleOf(screenBandeau).y;
    if (y + kGrowStep < full) {
        setScale(screenBandeau, {full, y + kGrowStep, 1});
        return;
    }
    setScale(screenBandeau, {full, full, 1});
    state = 3;
}

// The continue needs a held video and is offered once per run.
void GameOverScript::stepChoice() {
    const bool held = AdsControl::instance && AdsControl::instance->rewardedReady(false);
    const bool continued = AdsControl::instance && AdsControl::instance->getDejaContinued();
    state = held && !continued ? 10 : 20;
}

void GameOverScript::stepContinueOpens() {
    setScale(buttonContinue, {1, 0, 1});
    setActive(partieContinue, true);
    state = 11;
}

void GameOverScript::stepContinueOffer() {
    const Vec3 bar = scaleOf(barre);
    const float next = bar.x - kBarPerGameSecond * platform::Time::fixedDeltaTime();
    if (next <= 0) {
        setScale(barre, {0, bar.y, bar.z});
        state = 13;
    } else {
        setScale(barre, {next, bar.y, bar.z});
    }
    if (scaleOf(barre).x > kDeclineAtBar) return;
    if (!shown(buttonNoThanks)) {
        setActive(buttonNoThanks, true);
        setScale(buttonNoThanks, {1, 0, 1});
    } else if (scaleOf(buttonNoThanks).y + kGrowStep < 1) {
        const Vec3 s = scaleOf(buttonNoThanks);
        setScale(buttonNoThanks, {s.x, s.y + kGrowStep, s.z});
    } else {
        setScale(buttonNoThanks, {1, 1, 1});
    }
}

void GameOverScript::stepContinueCloses() {
    if (scaleOf(buttonNoThanks).x - kGrowStep > 0) {
        for (GameObject* o : {buttonNoThanks, buttonContinue}) {
            const Vec3 s = scaleOf(o);
            setScale(o, {s.x - kGrowStep, s.y - kGrowStep, s.z});
        }
        return;
    }
    setScale(buttonNoThanks, {0, 0, 1});
    setScale(buttonContinue, {0, 0, 1});
    setActive(partieContinue, false);
    state = 20;
}

void GameOverScript::stepFinalSetUp() {
    if (auto* v = Variables::instance; v && v->combienPartie >= 3 && !v->jeuNote) {
        popupRate();
        v->resetCombienPartie();
    }
    if (buttonScreenshot) buttonScreenshot->setPressTint(true);
    for (GameObject* o : {buttonQuit, buttonRestart, buttonDoubleCoins, buttons}) setScale(o, {1, 0, 1});
    showFinalButtons();
    state = 21;
}

void GameOverScript::stepFinalButtonsGrow() {
    if (scaleOf(buttonQuit).y + kGrowStep < 1) {
        for (GameObject* o : {buttonQuit, buttonRestart, buttonDoubleCoins, buttons}) {
            const Vec3 s = scaleOf(o);
            setScale(o, {s.x, s.y + kGrowStep, s.z});
        }
        return;
    }
    for (GameObject* o : {buttonQuit, buttonRestart, buttonDoubleCoins, buttons}) setScale(o, {1, 1, 1});
    state = 22;
}

void GameOverScript::stepShare() {
    if (temps % kSharePulseSteps != 0 || !buttonShare) return;
    const bool big = scaleOf(buttonShare).x == kShareBig;
    setScale(buttonShare, big ? Vec3{1, 1, 1} : Vec3{kShareBig, kShareBig, 1});
}

void GameOverScript::showFinalButtons() {
    setActive(partiePlay, true);
    setActive(coinsUI, true);
    placeButtons();
}

// Side by side when the double coins are offered, else the restart button alone in the middle.
// The interface scale is only known once the menu has measured the screen; until then the
// buttons are placed as on a screen that needs no fitting.
void GameOverScript::placeButtons() {
    const bool doubleCoins = DoubleCoinsScript::instance && DoubleCoinsScript::instance->isPret();
    if (!doubleCoins) {
        setLocalX(posRestart, 0);
        return;
    }
    float ui = Variables::instance ? Variables::instance->uiScale : 0;
    if (ui <= 0) ui = 1;
    setLocalX(posRestart, ui * 0.195f + 0.015f);
    setLocalX(posDoubleCoins, -(ui * 0.195f) - 0.015f);
}

// Back from the menu, the options or the upgrades screen: the final state at once, without the
// continue offer, the darkening or the rate prompt.
void GameOverScript::remet() {
    if (buttonScreenshot) buttonScreenshot->setPressTint(true);
    state = 22;
    setActive(partiePlay, true);
    setActive(coinsUI, true);
    if (newBest() && !shown(tops)) setActive(cotillons, true);
    placeButtons();
}

bool GameOverScript::clickOk() const { return state == 22 && !videoOnScreen(); }

void GameOverScript::replaceRestart() {
    platform::GameObject* anchor = posRestart ? posRestart : buttonRestart;
    if (!anchor) return;
    const platform::Vec3 p = anchor->transform().localPosition();
    anchor->transform().setLocalPosition({0, p.y, p.z});
}

// No video is needed: the run resumes after the "restart" transition, once per run.
void GameOverScript::clickContinue() {
    if (state != 12 || continuing_ || !AdsControl::instance) return;
    clickSound();
    // Held still from here: a second tap, or the offer running out while the screen closes,
    // must not start the final buttons or the rate prompt behind the resumed run.
    continuing_ = true;
    AdsControl::instance->setDejaContinued();
    AdsControl::instance->resetContinue();
}

void GameOverScript::clickNothanks() {
    if (state != 12 || continuing_) return;
    clickSound();
    state = 13;
}

void GameOverScript::clickQuit() {
    if (!clickOk()) return;
    clickSound();
    if (Variables::instance) Variables::instance->setReload(0);
    reload();
}

void GameOverScript::clickRestart() {
    if (!clickOk()) return;
    clickSound();
    if (Variables::instance) Variables::instance->setReload(1);
    reload();
}

void GameOverScript::CacheTop() {
    if (shown(tops)) tops->setActive(false);
}

void GameOverScript::popupRate() {
    if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("RATE");
}

// A new run after the game over: the continue is offered again. The polaroid offer may take over
// and close the screen itself. Without the transition overlay in the scene the game scene is
// reloaded straight away.
void GameOverScript::reload() {
    if (AdsControl::instance) AdsControl::instance->resetDejaContinued();
    if (auto* pola = CanvasPolaScript::instance; pola && pola->DoisJeActivePola("gameoverScreen")) {
        pola->ActivePola();
        return;
    }
    if (auto* overlay = CanvasTransitionScript::instance) overlay->fermeture("restart");
    else engine().loadScene(engine().activeSceneName());
}
