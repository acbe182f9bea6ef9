/*
 * Drives a match as a state machine on `gameState`: 0 start screen, 1 play, 2 after an oops, 3
 * paused, 10 over. startUp() picks the way in from the reload code, lancementSalve() opens a
 * salvo, and update() releases its other walkers one at a time. Strikes arrive in departTete(),
 * which sends out the head and perhaps a coin and launches the next salvo, or leaves that to
 * departSalveGrosZombie() or finCerveau(). `vitesseMoteur` is the speed that recovery and
 * unpausing work from, so a slowdown must set it together with the time scale.
 */
#include "play/game_control.h"

#include "audio/sounds_control.h"
#include "flow/canvas_intro_script.h"
#include "flow/canvas_jeu_script.h"
#include "flow/canvas_level_up_script.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "flow/game_over_script.h"
#include "flow/pause_fond_script.h"
#include "online/game_center_script.h"
#include "platform/animation.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"
#include "play/camera_script.h"
#include "play/character_script.h"
#include "play/coin_script.h"
#include "play/fleche_script.h"
#include "play/fond_ralenti_script.h"
#include "play/gestion_sang_script.h"
#include "play/girl_script.h"
#include "play/head_script.h"
#include "play/multiplicateur_script.h"
#include "play/object_pooler.h"
#include "play/play_rules.h"
#include "play/score_text_script.h"
#include "play/text_scpecial_script.h"
#include "play/zombie0_script.h"
#include "play/zombie1_script.h"
#include "play/zombie2_script.h"
#include "scenery/decors_script.h"
#include "rewards/ads_control.h"
#include "snapshots/canvas_pola_script.h"
#include "snapshots/screenshot_script.h"
#include "state/variables.h"

using platform::GameObject;
using platform::Random;
using platform::Time;
using platform::Trace;

GameControl* GameControl::instance = nullptr;

namespace {

// Added to the walkers' speed for each salvo launched in play.
constexpr float kSpeedStep = 0.0064f;
constexpr float kReleaseDistance = -0.47f;
constexpr float kBrainScale = 1.0f / 3.0f;  // 0.33333334 in single precision
constexpr float kDeathScale = 0.1f;
// Physics steps the death slow motion holds. setTimeScale() shrinks the step with the scale, so 60
// of them last about one real second.
constexpr int kDeathSteps = 60;
// Factor per frame: from 0.1 the speed is back at 1 after 30 frames.
constexpr float kRecovery = 1.08f;

Variables* vars() { return Variables::instance; }

int statPower(const char* name) { return vars() ? vars()->getStatPowerGame(name) : 0; }

SoundsControl* sounds() { return SoundsControl::instance; }

// A uniform draw from 0 to n − 1 that hits when it gives 0.
bool oneIn(int n) { return Random::range(0, n) == 0; }

// Returns null when there is no pool or it has nothing for the tag, so callers must check the
// result.
GameObject* fromPool(const char* tag) {
    auto* pool = ObjectPooler::instance;
    GameObject* object = pool ? pool->GetPooledObject(tag) : nullptr;
    if (!object) platform::logWarningOnce(std::string("GameControl: the pool has no \"") + tag + "\"");
    return object;
}

}  // namespace

// ---------------------------------------------------------------- creation and start-up

void GameControl::awake() {
    // A second GameControl removes itself. start() and onDestroy() make the same check, so the
    // duplicate neither starts a match nor unregisters the first one.
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    Time::setTargetFrameRate(60);
    setTimeScale(1);
    sceneStartTime_ = Time::time();
    // The launch records grow for the whole stage: room for a long one up front, so a running
    // match never stops to move them.
    zomb.reserve(kLaunchesRecorded);
    head.reserve(kLaunchesRecorded);
    coin.reserve(kLaunchesRecorded);
    // The hook holds `this`, so onDestroy() has to erase it before the object is gone.
    platform::driverHooks().dumpState["GameControl"] = [this] { return dumpState(); };
}

void GameControl::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("GameControl");
}

void GameControl::start() {
    if (instance != this) return;
    // The opening state counts as already traced; only later changes are logged.
    tracedState_ = gameState;
    startUp();
}

// Chooses how the scene opens from the reload code: 1 goes straight to play, 2 does so with the
// saved run restored, 5 also restores the multiplier and enters as a stage change, 10 returns to
// the game-over panel, and any other value shows the start screen.
void GameControl::startUp() {
    if (textScore) scoreTextScript = textScore->gameObject().getComponent<ScoreTextScript>();
    const int code = vars() ? vars()->reloadState : 0;
    auto* levelUp = CanvasLevelUpScript::instance;
    switch (code) {
    case 1:
        showPlayOverlay(false);
        break;
    case 2:
        if (levelUp) levelUp->neDoitPasChanger();
        restore();
        showPlayOverlay(false);
        break;
    case 5:
        restore();
        if (multiplicateurScript && vars()) multiplicateurScript->multi = vars()->multi;
        showPlayOverlay(true);
        break;
    case 10:
        // Set before the salvo below: outside state 1 lancementSalve() leaves `niveau` and the
        // speed alone and cannot start a disco, while releaseNextWalker() still works in state 10.
        setGameState(10);
        if (vars()) {
            score = vars()->score;
            coinsPartie = vars()->coinsPartie;
        }
        if (characterScript) characterScript->enleve();
        if (canvasIntro) canvasIntro->setActive(false);
        if (canvasGameOver) canvasGameOver->setActive(true);
        if (screenshotScript) screenshotScript->remet();
        if (gameOverScript) gameOverScript->remet();
        lancementSalve(false);  // walkers keep passing behind the panel
        break;
    default:
        if (levelUp) levelUp->reset();
        if (auto* pola = CanvasPolaScript::instance; pola && pola->DoisJeActivePola("startScreen")) pola->ActivePola();
        break;
    }
    if (vars() && !vars()->GDPRconsent && CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("TERMS");
}

// The hand-over values of a run that crosses a reload of the scene.
void GameControl::restore() {
    if (!vars()) return;
    score = vars()->score;
    coinsPartie = vars()->coinsPartie;
    if (textScore) textScore->setText(std::to_string(score));
    niveau = vars()->niveauPartie;
    vitesseZombie = vars()->vitesseZomb;
    if (barreDiscoScript) barreDiscoScript->setContinue();
}

// Swaps the intro for the play canvas and starts the match half a second later. `levelUp` picks
// which start runs, and so whether the first salvo counts.
void GameControl::showPlayOverlay(bool levelUp) {
    if (canvasIntro) canvasIntro->setActive(false);
    if (canvasJeu) {
        canvasJeu->setActive(true);
        if (auto* jeu = canvasJeu->getComponent<CanvasJeuScript>()) jeu->pret();
        if (auto* animator = canvasJeu->getComponent<platform::Animator>()) animator->setEnabled(false);
    }
    if (levelUp) invoke("lancementPartieLevelUp", [this] { lancementPartieLevelUp(); }, 0.5f);
    else invoke("lancementPartie", [this] { lancementPartie(); }, 0.5f);
}

// The first salvo of a fresh or continued match goes out before play starts, so it neither counts
// nor speeds up nor turns disco; after a stage change it does all three.
void GameControl::lancementPartie() {
    lancementSalve(false);
    setGameState(1);
}

void GameControl::lancementPartieLevelUp() {
    setGameState(1);
    lancementSalve(false);
}

// ---------------------------------------------------------------- salvoes and walkers

void GameControl::lancementSalve(bool disco) {
    auto* levelUp = CanvasLevelUpScript::instance;
    // With a stage change pending no salvo goes out, so the field can empty; checkStageChange()
    // waits for that.
    if (levelUp && levelUp->doitChanger) return;
    if (disco && barreDiscoScript) barreDiscoScript->finDisco();
    // A disco starts only in play, so the salvoes sent before state 1 stay ordinary even with the
    // bar ready.
    const bool discoSalvo = barreDiscoScript && barreDiscoScript->ready && gameState == 1;
    if (discoSalvo) {
        // 20 walkers plus the power of "partyBeast".
        tailleSalve = statPower("partyBeast") + 20;
        barreDiscoScript->debutDisco();
    } else if (niveau <= 2) {
        // The upper bound is not drawn: 1 to 3 walkers here, then 1 to 5 up to level 18, and 2 to
        // 5 after that.
        tailleSalve = Random::range(1, 4);
    } else if (niveau <= 18) {
        tailleSalve = Random::range(1, 6);
    } else {
        tailleSalve = Random::range(2, 6);
    }
    if (gameState == 1) {
        // Raised after the size is drawn but before the walkers are picked: a salvo launched at
        // level 5 is sized for 5, while departZombie() already sees 6 and may send a "Zombie2".
        niveau += 1;
        vitesseZombie += kSpeedStep;
    }
    Trace::event("salvo", {{"size", tailleSalve}, {"niveau", niveau}, {"speed", vitesseZombie}, {"disco", discoSalvo}});
    departZombie(true);
    layerOrder = 0;
}

// Picks, spawns and activates one walker, then takes it off the salvo. The tests run from left to
// right and oneIn() draws only when reached, so reordering them changes both the odds and the
// random sequence. `tailleSalve` is passed on before it drops: the last walker of a salvo is
// activated with 1, the value departTete() reads as the end of the salvo.
void GameControl::departZombie(bool premierZombie) {
    const bool disco = barreDiscoScript && barreDiscoScript->disco;
    const char* tag = "Zombie0";
    bool innocent = false;
    if (disco) {
        // The line the newest walker must reach lies between -0.57 and -0.45, so disco gaps vary
        // and are mostly shorter than usual.
        distanceDepartZombie = kReleaseDistance - Random::range(-0.02f, 0.1f);
        if (niveau < 6) {
            tag = "Zombie0";
        } else if (oneIn(6) && tailleSalve >= 2 && !rapide) {
            // `rapide` and `gros` keep the same special walker from coming twice running; each
            // special clears the other's flag, and a plain walker clears both. Both specials need
            // two or more walkers left, so a disco salvo ends on a "Zombie0".
            tag = "Zombie2";
            rapide = true;
            gros = false;
        } else if (niveau >= 8 && oneIn(7) && tailleSalve >= 2 && !gros) {
            tag = "Zombie1";
            gros = true;
            rapide = false;
        } else {
            tag = "Zombie0";
            gros = rapide = false;
        }
        fille = false;
    } else {
        distanceDepartZombie = kReleaseDistance;
        // Only the first walker of a salvo can be this one: one chance in three from level 6, one
        // in two from level 20.
        if (niveau >= 6 && premierZombie && oneIn(niveau < 20 ? 3 : 2)) {
            tag = "Zombie2";
        } else if (niveau >= 8 && tailleSalve == 1 && oneIn(4)) {
            // Outside disco this walker comes only as the last of its salvo.
            tag = "Zombie1";
        } else if (niveau < 4) {
            tag = "Zombie0";
        } else if (tailleSalve >= 2 && !fille && oneIn(6)) {
            // Never the last of a salvo, so another walker always follows, and never two in a row,
            // thanks to `fille`.
            tag = "Girl";
            innocent = true;
        }
        fille = innocent;
    }

    GameObject* walker = fromPool(tag);
    if (walker) {
        zomb.push_back(walker);
        Trace::event("spawn", {{"tag", tag}, {"salve", tailleSalve}});
        if (innocent) {
            if (auto* girl = walker->getComponent<GirlScript>()) girl->activation(tailleSalve, layerOrder);
        } else if (auto* z0 = walker->getComponent<Zombie0Script>()) {
            z0->activation(tailleSalve, disco, layerOrder);
        } else if (auto* z1 = walker->getComponent<Zombie1Script>()) {
            z1->activation(tailleSalve, disco, layerOrder);
        } else if (auto* z2 = walker->getComponent<Zombie2Script>()) {
            z2->activation(tailleSalve, disco, layerOrder);
        }
        // The "Girl" enters without the zombie sound.
        if (!innocent && sounds()) sounds()->playZombSound();
    }
    tailleSalve -= 1;
    // Index of the newest walker, the one whose position releaseNextWalker() watches.
    quelZomb = static_cast<int>(zomb.size()) - 1;
    layerOrder += 1;
}

// ---------------------------------------------------------------- the frame

void GameControl::update() {
    // The rewarded ad is requested once, half a second into the scene.
    if (!adsReady && Time::time() - sceneStartTime_ > 0.5f) {
        adsReady = true;
        if (AdsControl::instance) AdsControl::instance->LoadRewarded();
    }
    handleTaps();
    handleBackKey();
    releaseNextWalker();
    recoverTimeScale();
    checkStageChange();
}

void GameControl::fixedUpdate() {
    // Times the hold of the death slow motion; once the flag drops, recoverTimeScale() brings the
    // speed back up.
    if (!ralentiMort) return;
    tempsRalentiMort += 1;
    if (tempsRalentiMort >= kDeathSteps) ralentiMort = false;
}

// Catches state changes made from outside (a Part that writes gameState directly).
void GameControl::lateUpdate() {
    // setGameState() compares with the traced state, not with `gameState`, so a value written
    // directly still gets its event here.
    if (gameState != tracedState_) setGameState(gameState);
}

bool GameControl::splashDone() const { return platform::Input::splashFinished(); }

bool GameControl::tapsAccepted() const {
    return canvasTransitionScript ? canvasTransitionScript->peutClick : play::overlayAcceptsTaps();
}

void GameControl::handleTaps() {
    // A tap starts the match from the intro, only when the scene was loaded with code 0, or ends a
    // pause. In play it does nothing here.
    if (!play::tappedInPlay() || !splashDone() || !tapsAccepted()) return;
    const int code = vars() ? vars()->reloadState : 0;
    // A second tap before the delayed start must not launch a second first salvo.
    if (gameState == 0 && canvasIntro && canvasIntro->activeInHierarchy() && code == 0 &&
        !isInvoking("lancementPartie")) {
        if (auto* intro = canvasIntro->getComponent<CanvasIntroScript>()) intro->click();
        if (canvasJeu) {
            canvasJeu->setActive(true);
            if (auto* jeu = canvasJeu->getComponent<CanvasJeuScript>()) jeu->envoi();
        }
        // Must carry the same name as the isInvoking() test above, which is what blocks the second
        // tap.
        invoke("lancementPartie", [this] { lancementPartie(); }, 0.1f);
    } else if (gameState == 3) {
        gestionPause();
    }
}

void GameControl::handleBackKey() {
    if (!platform::Input::getKeyDown(platform::Key::Escape)) return;
    if (!splashDone() || !tapsAccepted() || (gameState != 1 && gameState != 3)) return;
    if (vars() && vars()->development) {
        // A frame-freeze for development: the time scale alone, the step length stays.
        Time::setTimeScale(Time::timeScale() == 0 ? 1.0f : 0.0f);
    } else {
        gestionPause();
    }
}

void GameControl::onApplicationPause(bool paused) {
    // The state test matters because gestionPause() toggles: without it, leaving the app during a
    // pause would resume the match.
    if (paused && gameState == 1 && tapsAccepted()) gestionPause();
}

// The next walker of a salvo sets off once the previous one has walked far enough.
void GameControl::releaseNextWalker() {
    // State 10 is let through so that walkers keep coming behind the game-over panel; an oops (2)
    // or a pause (3) holds them back.
    if (zomb.empty() || (gameState != 1 && gameState != 10) || tailleSalve <= 0) return;
    if (quelZomb < 0 || quelZomb >= static_cast<int>(zomb.size())) return;
    if (zomb[static_cast<std::size_t>(quelZomb)]->transform().position().x >= distanceDepartZombie) departZombie(false);
}

void GameControl::recoverTimeScale() {
    // While either slow motion holds, the speed stays where it was put.
    if (ralentiCerveau || ralentiMort) return;
    // At rest (1) nothing changes, so a pause (scale 0, vitesseMoteur kept) is left alone.
    const float next = vitesseMoteur * kRecovery;
    if (next < 1) {
        vitesseMoteur = next;
        setTimeScale(vitesseMoteur);
    } else if (vitesseMoteur != 1) {
        // Lands on exactly 1, which makes the test above fail from then on and ends the recovery.
        vitesseMoteur = 1;
        setTimeScale(1);
    }
}

void GameControl::checkStageChange() {
    auto* levelUp = CanvasLevelUpScript::instance;
    // Only in play, so a stage change cannot cut into a pause, an oops or a game over.
    if (!levelUp || !levelUp->doitChanger || gameState != 1) return;
    // Waits while a walker is still on the field or a head still in flight (the walker list
    // records every spawn: the first one still there ends the look).
    for (GameObject* walker : zomb)
        if (walker->activeInHierarchy()) return;
    for (GameObject* h : head) {
        if (!h->activeInHierarchy()) continue;
        // A head whose isPanier() is true no longer holds up the change, even if it is still
        // active.
        if (auto* script = h->getComponent<HeadScript>(); script && !script->isPanier()) return;
    }
    // Ends a running disco before the stage changes.
    if (barreDiscoScript && barreDiscoScript->disco) barreDiscoScript->finDisco();
    levelUp->setLevelUp();
}

// ---------------------------------------------------------------- the clock

void GameControl::setTimeScale(float scale) {
    Time::setTimeScale(scale);
    // Scales the physics step with the clock, so the number of steps per real second stays at 60:
    // at one third speed a step is 1/180 s of game time. A scale of 0 keeps the previous step,
    // since a step of zero length could not advance anything.
    if (scale > 0) Time::setFixedDeltaTime(scale / 60.0f);
}

// Sets the state and logs it only when it differs from the last one logged, so repeated calls add
// no events.
void GameControl::setGameState(int state) {
    gameState = state;
    if (tracedState_ == state) return;
    tracedState_ = state;
    Trace::event("state", {{"gameState", state}});
}

void GameControl::gestionPause() {
    if (gameState == 1) {
        setGameState(3);
        // Stops the clock directly and leaves `vitesseMoteur` alone, so a match paused during
        // brain slow motion resumes at one third speed.
        Time::setTimeScale(0);
        if (canvasCoins) canvasCoins->setSortingLayerName("AvantPlan1");
        if (canvasPause) canvasPause->setActive(true);
    } else if (gameState == 3) {
        setGameState(1);
        Time::setTimeScale(vitesseMoteur);
        Time::setFixedDeltaTime(vitesseMoteur / 60.0f);
        if (canvasCoins) canvasCoins->setSortingLayerName("UI");
        if (canvasPause) canvasPause->setActive(false);
    }
}

void GameControl::ralentiDeMort() {
    ralentiMort = true;
    // A new slowdown restarts the hold from its first step.
    tempsRalentiMort = 0;
    // Kept equal to the time scale: recoverTimeScale() multiplies this value, not the clock's own.
    vitesseMoteur = kDeathScale;
    setTimeScale(kDeathScale);
}

void GameControl::deathFlash() {
    // The flash is played by the first child of the pause canvas, so that child's place in the
    // canvas matters.
    if (!canvasPause || canvasPause->childCount() == 0) return;
    if (auto* fond = canvasPause->child(0)->getComponent<PauseFondScript>()) fond->death();
}

// ---------------------------------------------------------------- strikes, heads and coins

void GameControl::departTete(int typeZomb, int salve, float posX, float posY, bool disco, bool cerveau) {
    // Types below 3 are zombies: they give a head, blood and perhaps a coin. Any other type is a
    // mistake and goes to oops().
    if (typeZomb < 3) {
        // Counts finished salvoes since the last brain. At 2 the pictures are prepared; from 3 on,
        // the next strike with `cerveau` set starts the slow motion and sets the count back to 0.
        if (salve == 1) cerveauCount += 1;
        // A brain away from slow motion: its pictures are decoded ahead meanwhile.
        if (salve == 1 && cerveauCount == 2 && fondRalentiScript && fondRalentiScript->decorsScript)
            fondRalentiScript->decorsScript->ralentiBientot();
        bool brain = false;
        if (cerveau && cerveauCount > 2) {
            brain = true;
            // Stops recoverTimeScale() from speeding the game up again until finCerveau() clears
            // it.
            ralentiCerveau = true;
            cerveauCount = 0;
            vitesseMoteur = kBrainScale;
            setTimeScale(kBrainScale);
            if (fondRalentiScript) fondRalentiScript->activation();
            if (scoreTextScript) scoreTextScript->activationRalenti();
        }
        if (GameObject* h = fromPool("Head")) {
            head.push_back(h);
            if (auto* script = h->getComponent<HeadScript>()) script->activation(posX, posY, brain, disco, typeZomb);
        }
        if (gestionSangScript) gestionSangScript->bam(posX, posY, disco);
        // Strikes since the last coin. None can fall before the fourth; from there each strike has
        // one chance in four.
        coinsCount += 1;
        if (oneIn(4) && coinsCount > 3) {
            coinsCount = 0;
            // The coin is credited here, whether or not the pool has an object to show for it.
            coinsPartie += 1;
            if (GameObject* c = fromPool("Coin")) {
                coin.push_back(c);
                if (auto* script = c->getComponent<CoinScript>()) script->activation(false, posX, posY);
            }
        }
        if (gameCenterScript) gameCenterScript->gestionZombiesKilled();
    } else {
        oops(posX);
    }
    // The strike on the last walker of a disco salvo closes the disco, before the next salvo is
    // launched.
    if (salve == 1 && disco && barreDiscoScript) barreDiscoScript->finDisco();
    // The next salvo follows only the last walker. Type 1 leaves the launch to
    // departSalveGrosZombie() and a brain leaves it to finCerveau(); launching here as well would
    // send two salvoes.
    if (typeZomb == 1 || salve != 1 || ralentiCerveau) return;
    lancementSalve(false);
    restartFleche();
}

void GameControl::restartFleche() {
    if (!flecheScript) return;
    // With no wait the arrow blinks as soon as the new salvo starts.
    flecheScript->quandDemare = 0;
    flecheScript->state = 0;
}

void GameControl::oops(float posX) {
    // State 2 holds back further walkers and refuses a pause, so nothing competes with the slow
    // motion started below.
    setGameState(2);
    Trace::event("oops", {{"x", posX}});
    if (characterScript) characterScript->oops();
    ralentiDeMort();
    deathFlash();
}

void GameControl::death(float speed, int type, float posX, float posY) {
    // Further calls after the first are ignored, so the panel, the slow motion and the flash are
    // not started again.
    if (gameState == 10) return;
    setGameState(10);
    Trace::event("death", {{"x", posX}});
    if (characterScript) characterScript->death(speed, type, posX, posY);
    if (canvasCoins) canvasCoins->gameObject().setActive(false);
    if (canvasJeu) canvasJeu->setActive(false);
    if (canvasGameOver) canvasGameOver->setActive(true);
    ralentiDeMort();
    deathFlash();
}

// Goes straight back to full speed, without the gradual recovery used after a death, and launches
// the salvo that departTete() held back.
void GameControl::finCerveau() {
    ralentiCerveau = false;
    vitesseMoteur = 1;
    setTimeScale(1);
    if (fondRalentiScript) fondRalentiScript->desactivation();
    if (scoreTextScript) scoreTextScript->descativationRalenti();
    lancementSalve(false);
    restartFleche();
}

void GameControl::departSalveGrosZombie(bool disco) {
    // In a disco salvo a "Zombie1" always has walkers behind it, so the salvo goes on by itself.
    if (disco) return;
    lancementSalve(false);
    restartFleche();
}

void GameControl::panierMarque(bool disco, int type) {
    if (gameCenterScript) gameCenterScript->gestionTotalPaniers();
    if (score == 0 && canvasJeu)
        if (auto* animator = canvasJeu->getComponent<platform::Animator>()) animator->setEnabled(false);
    // Runs before the multiplier is read, so the basket is paid at whatever value this leaves.
    if (multiplicateurScript) multiplicateurScript->activation(disco);
    const int multi = getMulti();
    const int before = score;
    // A disco basket is worth a flat 10; otherwise it is worth the multiplier, so 3 points at a
    // multiplier of 3.
    score += disco ? 10 : multi;
    // A type of -10 or less earns the level-up points on top: with a multiplier of 3 and 20 such
    // points, the basket brings 23.
    if (type <= -10) {
        if (auto* levelUp = CanvasLevelUpScript::instance) score += levelUp->points;
        if (textScpecialScript) textScpecialScript->Activation();
    }
    Trace::event("basket", {{"points", score - before}, {"score", score}, {"multi", multi}});
    if (gameCenterScript) gameCenterScript->gestionScore(score);
    // The best score follows the score during the match, not just at its end.
    if (vars() && score > vars()->bestScore) vars()->bestScore = score;
    if (textScore) textScore->setText(std::to_string(score));
    if (scoreTextScript) scoreTextScript->bigger();
}

void GameControl::panierRate() {
    if (multiplicateurScript) multiplicateurScript->resetMulti();
}

void GameControl::activeCoinsSavior() {
    // One coin per point of "savior" power, each credited even if the pool is empty; with no power
    // there is neither coin nor sound.
    for (int i = 0; i < statPower("savior"); ++i) {
        coinsPartie += 1;
        if (GameObject* c = fromPool("Coin")) {
            coin.push_back(c);
            if (auto* script = c->getComponent<CoinScript>()) script->activation(true, 0, 0);
        }
    }
    if (statPower("savior") > 0 && sounds()) sounds()->playCoinSound();
}

void GameControl::Hit() {
    if (cameraScript) cameraScript->hit();
}

int GameControl::getMulti() const { return multiplicateurScript ? multiplicateurScript->multi : 0; }

float GameControl::levelDisco() const { return barreDiscoScript ? barreDiscoScript->getLevel() : 30.0f; }

int GameControl::energieDisco() const { return barreDiscoScript ? barreDiscoScript->getEnergie() : 0; }

void GameControl::resetCoinsPartie() {
    coinsPartie = 0;
    if (gameOverScript) gameOverScript->replaceRestart();
}

// ---------------------------------------------------------------- buttons

void GameControl::clickPause() {
    // Acts only in play or in a pause, so the button neither clicks nor toggles in other states.
    if (gameState != 1 && gameState != 3) return;
    if (sounds()) sounds()->playClickSound();
    gestionPause();
}

void GameControl::startScreenButton(const char* command) {
    // Limited to the start screen and to the time after the splash; `command` is handed to the
    // transition.
    if (gameState != 0 || !splashDone()) return;
    if (sounds()) sounds()->playClickSound();
    if (canvasTransitionScript) canvasTransitionScript->fermeture(command);
}

void GameControl::gameOverButton(const char* command) {
    if (!splashDone() || !gameOverScript || !gameOverScript->clickOk()) return;
    if (sounds()) sounds()->playClickSound();
    // Code 10 is the one startUp() turns back into the game-over panel, so it has to be set before
    // the transition leaves the scene.
    if (vars()) vars()->setReload(10);
    if (canvasTransitionScript) canvasTransitionScript->fermeture(command);
}

void GameControl::clickButtonOptions() { startScreenButton("goOptions"); }
void GameControl::clickButtonStats() { startScreenButton("goStats"); }
void GameControl::clickButtonMenu() { startScreenButton("goMenu"); }
void GameControl::clickButtonStatsGameOver() { gameOverButton("goStats"); }
void GameControl::clickOptionsGameOver() { gameOverButton("goOptions"); }
void GameControl::clickButtonMenuGameOver() { gameOverButton("goMenu"); }

// ---------------------------------------------------------------- state dump

nlohmann::ordered_json GameControl::dumpState() const {
    // The lists record spawns, not distinct objects: a pooled object handed out twice is listed
    // twice and, while active, counted twice.
    auto activeCount = [](const std::vector<GameObject*>& list) {
        int n = 0;
        for (const GameObject* o : list)
            if (o->activeInHierarchy()) ++n;
        return n;
    };
    nlohmann::ordered_json j;
    j["score"] = score;
    j["gameState"] = gameState;
    j["niveau"] = niveau;
    j["fille"] = fille;
    j["zomb"] = {{"used", zomb.size()}, {"active", activeCount(zomb)}};
    j["vitesseZombie"] = vitesseZombie;
    j["distanceDepartZombie"] = distanceDepartZombie;
    j["tailleSalve"] = tailleSalve;
    j["quelZomb"] = quelZomb;
    j["gros"] = gros;
    j["rapide"] = rapide;
    j["layerOrder"] = layerOrder;
    j["head"] = {{"used", head.size()}, {"active", activeCount(head)}};
    j["cerveauCount"] = cerveauCount;
    j["vitesseMoteur"] = vitesseMoteur;
    j["ralentiCerveau"] = ralentiCerveau;
    j["ralentiMort"] = ralentiMort;
    j["tempsRalentiMort"] = tempsRalentiMort;
    j["coin"] = {{"used", coin.size()}, {"active", activeCount(coin)}};
    j["coinsCount"] = coinsCount;
    j["coinsPartie"] = coinsPartie;
    j["adsReady"] = adsReady;
    j["multi"] = getMulti();
    return j;
}
