/*
 * Drives the game as a simulated player and calls a visitor at chosen moments. A leg begins with
 * launch(), which wipes the data folder, writes a save and loads the first scene; step(), play()
 * and stepUntil() then advance the engine 1/60 s at a time. Input goes in through the platform's
 * click queue and pointer state, and progress is read back from the game's own instances. stop()
 * passes a label to the visitor in visit_, which is set just while runLeg() runs. Waits have a
 * frame limit, so a state that does not come cannot hang the tour.
 */
#include "screen_tour.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "flow/canvas_level_up_script.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/game_over_script.h"
#include "menu/carousel_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "play/autoplay.h"
#include "play/barre_disco_script.h"
#include "play/fond_ralenti_script.h"
#include "play/game_control.h"
#include "scenes/first_scene.h"
#include "scenes/game_scene.h"
#include "scenes/menu_layout.h"
#include "scenes/scenes.h"
#include "snapshots/canvas_pola_script.h"
#include "state/variables.h"

namespace screens {

using nlohmann::json;

namespace {

// Frame counts in the legs convert at this rate: 30 frames are half a second and 300 are five
// seconds, before any time scale.
constexpr double kFrame = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 11;
constexpr long kServerTime = 1798761600;  // 1 Jan 2027
const char* const kStageNames[] = {"dock", "egypt", "asia", "basket", "lab", "circus", "halloween"};

// A player who has seen the terms, with coins to spend and a best score a short run will not beat.
json seasonedPlayer() { return json{{"GDPRconsent", true}, {"coins", 900}, {"bestScore", 400}}; }

}  // namespace

// Defined here so that the header needs no autoplay include. The unique_ptr needs the complete
// type where the tour is constructed and destroyed, which is why both of those are in this file
// too.
struct ScreenTour::Bot {
    Autoplay autoplay;
};

const std::vector<Shape>& phoneShapes() {
    static const std::vector<Shape> shapes{{"9x16", 1080, 1920}, {"9x20", 1080, 2400}, {"3x4", 1536, 2048}};
    return shapes;
}

const std::vector<std::string>& ScreenTour::legNames() {
    static const std::vector<std::string> names{"start", "match", "stages", "game over", "shop", "screens"};
    return names;
}

ScreenTour::ScreenTour(Shape shape, std::string dataDir, bool render)
    : shape_(std::move(shape)), dataDir_(std::move(dataDir)), bot_(std::make_unique<Bot>()) {
    engine_.makeCurrent();
    platform::Screen::setSize(shape_.width, shape_.height);
    platform::Storage::setPersistentDataPath(dataDir_);
    platform::InputState::reset();
    // Without a host the legs still run, but capture() returns false.
    if (render) {
        platform::HostConfig config;
        config.headless = true;
        config.width = shape_.width;
        config.height = shape_.height;
        host_ = platform::createHost(engine_, config);
    }
    modules_ = platform::installModules(engine_, {true});
    scenes::registerAll(engine_);
}

// Scene objects go first, while the modules are still installed. The engine is handed raw module
// pointers, so each is removed from it before modules_ frees them, and the host goes after that.
// Time scale, sorting order and input are reached through static calls, not through this object,
// so they are put back for the next tour in the process.
ScreenTour::~ScreenTour() {
    platform::Time::setTimeScale(1);
    engine_.destroyAll();
    for (auto& m : modules_) engine_.removeModule(m.get());
    modules_.clear();
    host_.reset();
    platform::SortingLayers::setOrder(platform::SortingLayers::defaultOrder());
    platform::InputState::reset();
}

bool ScreenTour::capture(const std::string& pngPath) { return host_ && host_->capture(pngPath); }

void ScreenTour::run(const Visitor& visit) {
    for (const auto& leg : legNames()) runLeg(leg, visit);
}

// Borrows the visitor for the length of one leg, so the helpers can reach it through stop()
// without passing it along. A new leg needs both a name in legNames() and a branch here.
void ScreenTour::runLeg(const std::string& leg, const Visitor& visit) {
    visit_ = &visit;
    if (leg == "start") legStart();
    else if (leg == "match") legMatch();
    else if (leg == "stages") legStages();
    else if (leg == "game over") legGameOver();
    else if (leg == "shop") legShop();
    else if (leg == "screens") legScreens();
    visit_ = nullptr;
}

// A fresh launch of the game with this save file, up to its start screen.
void ScreenTour::launch(const json& save) {
    // The match leg changes the time scale and the fixed step, so both return to normal before a
    // new game loads.
    platform::Time::setTimeScale(1);
    platform::Time::setFixedDeltaTime(1.0f / 60);
    engine_.destroyAll();
    platform::InputState::reset();
    platform::EventSystem::reset();
    // Seeding again at each launch starts every leg from the same random sequence, whichever legs
    // ran before it.
    platform::Random::seed(kSeed);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_ + "/data");
    std::ofstream(dataDir_ + "/data/Quillmoorsave.txt") << save.dump();
    bot_->autoplay = Autoplay{};
    // The network answers: the time endpoint gives the time and videos load.
    if (auto& time = platform::driverHooks().time) time(kServerTime);
    if (auto& ads = platform::driverHooks().ads) ads("fill");
    platform::Settings::set("picturesDir", dataDir_ + "/pictures");
    engine_.loadSceneNow(scenes::firstSceneName());
    stepUntil([] { return GameControl::instance != nullptr; }, 120);
    step(30);
}

void ScreenTour::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.frame(kFrame);
}

// The autoplay acts before each frame, so that frame already sees its input. Loops that watch a
// condition call play(1) to test it between frames.
void ScreenTour::play(int frames) {
    for (int i = 0; i < frames; ++i) {
        bot_->autoplay.beforeFrame();
        step();
    }
}

// The condition is tested before each frame and once more after the loop. One that already holds
// costs no frame, and one that comes true on the last allowed frame still counts.
bool ScreenTour::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) step();
    return done();
}

// A click on a shown button, then time for what it opens to settle.
bool ScreenTour::press(const std::string& button, int settleFrames) {
    // A missing button is reported and the settling frames still run, so the leg goes on to its
    // next stop.
    const bool clicked = platform::EventSystem::queueClick(button);
    if (!clicked) std::cerr << "screen tour (" << shape_.name << "): no button " << button << " to press\n";
    step(settleFrames);
    return clicked;
}

// The platform's own conversion wins when its hook is set. Otherwise x from -0.5 to 0.5 spans the
// width, and y is scaled by the width too, so both axes share one unit. At 1080x1920, (0, 0) gives
// (540, 960) and (0.2, 0.1) gives (756, 1068).
platform::Vec2 ScreenTour::screenPoint(float x, float y) const {
    if (auto& hook = platform::driverHooks().worldToScreen) return hook({x, y});
    return {(x + 0.5f) * shape_.width, shape_.height * 0.5f + y * shape_.width};
}

// A frame runs between press and release, so the game sees the pointer held for one frame.
void ScreenTour::tapWorld(float x, float y) {
    const platform::Vec2 s = screenPoint(x, y);
    platform::InputState::pointerDown(0, s);
    step();
    platform::InputState::pointerUp(0, s);
    step();
}

void ScreenTour::stop(const std::string& label, bool playing, bool settled) {
    if (visit_) (*visit_)(Stop{label, playing, settled});
}

// A tap on the start screen starts a run; the intro plays until the first salvo.
void ScreenTour::startRun() {
    tapWorld(0, 0);
    stepUntil([] { return GameControl::instance && GameControl::instance->gameState == 1; }, 300);
}

// Nobody taps: the first zombie reaches the character and the game-over panel comes up.
bool ScreenTour::dieWaiting() {
    // Frames come from stepUntil() and not play(), so the autoplay never defends the character.
    // The limit is 50 seconds of frames.
    return stepUntil([] { return GameControl::instance && GameControl::instance->gameState == 10; }, 3000);
}

void ScreenTour::legStart() {
    // An empty save lacks the GDPRconsent that seasonedPlayer() sets, so the terms pop-up is
    // waited for here.
    launch(json::object());
    stepUntil([] { return CanvasPopUpScript::instance && CanvasPopUpScript::instance->isOpen(); }, 120);
    step(30);
    stop("terms");
    press("PopUpButtonRight");
    stop("start");
    tapWorld(0, 0);
    step(12);
    // This stop falls in the middle of the intro's movement and is marked unsettled; the next
    // comes 40 frames later. That is why the leg taps by itself and does not use startRun(), which
    // would run past both.
    stop("intro, just tapped", false, false);
    step(40);
    stop("intro");
}

void ScreenTour::legMatch() {
    launch(seasonedPlayer());
    startRun();
    play(240);
    stop("match", true);
    failASave("match, progress not saved", true);
    play(60);
    auto* match = GameControl::instance;
    if (match && match->barreDiscoScript) {
        match->barreDiscoScript->up(static_cast<int>(match->barreDiscoScript->getLevel()));
        // Plays one frame at a time and reads the instance afresh on each pass, for at most 900
        // frames.
        for (int i = 0; i < 900 && !(GameControl::instance && GameControl::instance->barreDiscoScript->disco); ++i) play(1);
        play(90);
        stop("disco", true);
        // Plays on until the disco ends, within 40 seconds of frames, so that it does not show in
        // the slow-motion stop.
        for (int i = 0; i < 2400 && GameControl::instance && GameControl::instance->barreDiscoScript->disco; ++i) play(1);
    }
    if ((match = GameControl::instance) && match->fondRalentiScript) {
        // Time scale and fixed step are both cut to a third (1/60 becomes 1/180), so their ratio
        // stays that of normal play. They must be changed and restored together.
        platform::Time::setTimeScale(1.0f / 3);
        platform::Time::setFixedDeltaTime(1.0f / 180);
        match->fondRalentiScript->activation();
        play(60);
        stop("slow motion", true);
        match->fondRalentiScript->desactivation();
        platform::Time::setTimeScale(1);
        platform::Time::setFixedDeltaTime(1.0f / 60);
        play(30);
    }
    press("ButtonPause", 30);
    stop("pause");
    tapWorld(0, 0);
    play(60);
    // The score reaches the stage's threshold: the clouds close once the field is clear.
    if (auto* levelUp = CanvasLevelUpScript::instance; levelUp && GameControl::instance) {
        // The score is raised to the threshold but never lowered: with a threshold of 50, a score
        // of 12 becomes 50 and one of 60 stays.
        GameControl::instance->score = std::max(GameControl::instance->score, levelUp->getPalier());
        for (int i = 0; i < 1200 && !levelUp->isDoitChanger(); ++i) play(1);
        for (int i = 0; i < 1200 && !levelUp->isMarche(); ++i) play(1);
        play(40);
        stop("stage change", false, false);
        // The stage number is noted before the wait, and its change tells that the new stage is in
        // place. Without Variables the loop below ends at once.
        const int before = Variables::instance ? Variables::instance->getDeco() : -1;
        for (int i = 0; i < 600 && Variables::instance && Variables::instance->getDeco() == before; ++i) play(1);
        play(20);
        stop("stage change, opening", false, false);
    }
}

// A save that fails (the data folder is a file for a moment): the notice comes down.
void ScreenTour::failASave(const std::string& label, bool playing) {
    if (!Variables::instance) return;
    const std::string folder = dataDir_ + "/data";
    // With a plain file under the folder's name, the save has no directory to write into. The real
    // folder waits under ".kept" with its contents untouched.
    std::filesystem::rename(folder, folder + ".kept");
    std::ofstream(folder) << "not a folder";
    Variables::instance->saveGame();
    if (playing) play(30);
    else step(30);
    stop(label, playing);
    // The file must go before the folder can take its name back. This comes after stop(), so the
    // visitor still sees the notice.
    std::filesystem::remove(folder);
    std::filesystem::rename(folder + ".kept", folder);
}

void ScreenTour::legStages() {
    // The count matches the entries of kStageNames, which the stage number indexes: stage 3 is
    // "basket". A new stage needs both changed.
    for (int stage = 0; stage < 7; ++stage) {
        json save = seasonedPlayer();
        launch(save);
        // launch() has already loaded the first scene, so the stage is set afterwards and the game
        // scene loaded again to start with it.
        Variables::instance->quelleDeco = stage;
        engine_.loadSceneNow(scenes::kGameScene);
        step(30);
        startRun();
        play(200);
        stop(std::string("stage ") + kStageNames[stage], true);
    }
}

void ScreenTour::legGameOver() {
    // A run that earns coins (so they can be doubled) but stays under the best score.
    launch(seasonedPlayer());
    startRun();
    play(420);
    // Guarantees at least 12 coins however the short run went: 5 becomes 12, while 20 stays 20.
    if (GameControl::instance) GameControl::instance->coinsPartie = std::max(GameControl::instance->coinsPartie, 12);
    dieWaiting();
    auto* panel = GameControl::instance ? GameControl::instance->gameOverScript : nullptr;
    // State 12 is the panel with the continue offer. Nobody accepts it, so the panel moves on by
    // itself to state 22, the final one. With no panel the test stays false and the wait runs out
    // its limit.
    stepUntil([panel] { return panel && panel->state == 12; }, 600);
    step(20);
    stop("game over, continue offered");
    stepUntil([panel] { return panel && panel->state == 22; }, 900);
    step(30);
    stop("game over");
    failASave("game over, progress not saved", false);
    step(300);

    // These pop-ups are opened directly rather than by meeting their conditions in play. Each is
    // closed by its button before the next one opens.
    if (auto* popup = CanvasPopUpScript::instance) {
        popup->Active("RATE");
        step(30);
        stop("pop-up RATE over game over");
        press("PopUpButtonLeft");
        popup->Active("INTERNET");
        step(30);
        stop("pop-up INTERNET over game over");
        press("PopUpButtonRight");
    }
    press("ButtonScreenshot", 90);
    stop("game over, photo saved");
    if (auto* offer = CanvasPolaScript::instance) {
        offer->ActivePola();
        step(60);
        stop("polaroid offer");
        press("ButtonPolaClose");
    }

    press("DoubleCoins", 90);
    stop("house-ad card");
    stepUntil([] { return platform::EventSystem::queueClick("HouseAdClose"); }, 1800);
    step(90);
    stop("game over, coins doubled");

    // A short run that beats a best score of nothing.
    json fresh = seasonedPlayer();
    fresh["bestScore"] = 0;
    launch(fresh);
    startRun();
    play(360);
    dieWaiting();
    // The panel is fetched again because launch() destroyed the scene that the earlier pointer
    // belonged to.
    panel = GameControl::instance ? GameControl::instance->gameOverScript : nullptr;
    stepUntil([panel] { return panel && panel->state == 12; }, 600);
    step(20);
    stop("game over, new best, continue offered");
    stepUntil([panel] { return panel && panel->state == 22; }, 900);
    step(30);
    stop("game over, new best");
}

// Every page of the shop, turned by a flick at the cards' height.
void ScreenTour::legShop() {
    launch(seasonedPlayer());
    press("ButtonMenu", 150);
    const float y = scenes::menu::geometry().carouselY;
    // Each page is shown before the flick that leaves it, and the twelfth ends the loop, so twelve
    // stops take eleven flicks.
    for (int page = 0;; ++page) {
        stop("shop page " + std::to_string(page + 1));
        if (page + 1 >= 12) break;
        // Down, move and up fall on separate frames, so the game sees a leftward drag and not a
        // tap. With the fallback conversion at 1080 wide, the pointer goes from 756 through 540 to
        // 324.
        platform::InputState::pointerDown(0, screenPoint(0.2f, y));
        step();
        platform::InputState::pointerMove(0, screenPoint(0.0f, y));
        step();
        platform::InputState::pointerUp(0, screenPoint(-0.2f, y));
        step(45);
    }
}

void ScreenTour::legScreens() {
    launch(seasonedPlayer());
    stop("start, gift ready");
    press("ButtonGift", 45);
    stop("gift");
    // Four seconds of frames let the gift play out before the next button is pressed.
    step(240);

    press("ButtonStats", 150);
    stop("upgrades");
    for (const char* ability : {"ButtonSavior", "ButtonPartyBeast", "ButtonDodgeThis"}) {
        press(ability, 30);
        stop(std::string("upgrades, ") + ability + " chosen");
    }
    press("ButtonBack", 150);

    press("ButtonOptions", 150);
    stop("options");
    press("ButtonBack", 150);

    press("ButtonLeaderboard", 60);
    stop("leaderboard");
    press("GameServiceClose", 30);
    press("ButtonAchievements", 60);
    stop("achievements");
    press("GameServiceClose", 30);
}

}  // namespace screens
