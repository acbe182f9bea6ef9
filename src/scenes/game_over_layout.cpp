/*
 * Builds the game-over panel as a tree of inactive groups and hands GameOverScript pointers to the
 * pieces it works with. The row heights are computed once from the screen's half-height and shared
 * by the banner, the continue offer and the final buttons, so that they line up. Within the panel,
 * pieces created later are drawn over earlier ones, so the order of the calls matters. Clicks go
 * to the panel's script, to DoubleCoinsScript, to GameCenterScript or to GameControl. The new-best
 * badge stands on a canvas of its own, outside the panel.
 */
#include "scenes/game_over_layout.h"

#include "flow/best_score_script.h"
#include "flow/button_continue_script.h"
#include "flow/double_coins_script.h"
#include "flow/game_over_fond_script.h"
#include "flow/game_over_script.h"
#include "flow/new_high_score_script.h"
#include "flow/score_fin_script.h"
#include "online/game_center_script.h"
#include "platform/picture_preloader.h"
#include "play/bandeau_script.h"
#include "play/coin_ui_script.h"
#include "play/game_control.h"
#include "scenes/game_center_buttons.h"
#include "scenes/game_over_rows.h"
#include "scenes/panel_builders.h"
#include "scenes/photo_layout.h"

namespace scenes {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using namespace panels;

namespace {

// Over the in-match overlay, the start screen and the coin counter; under the pause panel, whose
// background flashes white over everything when the run is lost.
constexpr int kPanelOrder = 5;
// Lower than kPanelOrder, so the panel covers the badge when both are showing.
constexpr int kBadgeOrder = 3;

// The other screens' buttons act only once the panel is final (GameControl checks clickOk).
void onGameControl(void (GameControl::*click)()) {
    // The instance is read at the moment of the click, so the buttons can be laid out before
    // GameControl exists; without one the click is ignored.
    if (GameControl::instance) (GameControl::instance->*click)();
}

// The group the new-best confetti shower lives in; the shower itself is laid out with the play
// effects.
GameObject& addConfetti(Engine& engine, GameObject& panel) {
    // layoutEffects later hangs the shower under this group, which it finds through the panel
    // script's cotillons pointer, so this layout has to run first.
    auto& group = child(engine, "Cotillons", panel);
    group.setActive(false);
    return group;
}

// The dark card a group's buttons stand on; it hides the walkers' lane behind them.
platform::Image& addCard(Engine& engine, GameObject& group, const char* name, float top, float bottom) {
    // `top` and `bottom` are panel heights. They work as local ones because both groups that get a
    // card sit at the panel's origin.
    auto& card = child(engine, name, group, {0, (top + bottom) / 2, 0});
    auto& image = addImage(card, ui("gameOverCard"), {kCardWidth, top - bottom});
    // The card takes no taps itself; the full-screen background further back does that.
    image.setRaycastTarget(false);
    return image;
}

GameObject& addBanner(Engine& engine, GameObject& panel, const GameOverRows& rows) {
    // Children are placed in the banner's own units, before its scale, so they keep their places
    // relative to the ribbon whatever the banner's size.
    auto& banner = child(engine, "ScreenBandeau", panel, {0, rows.bannerY, 0});
    // The plaque first, so the ribbon lies over its top edge.
    auto& plaque = child(engine, "BandeauPlaque", banner, {0, (kPlaqueTop + kPlaqueBottom) / 2, 0});
    // The plaque is 0.245 high, centred at -0.1975. The ribbon's lower edge is at -0.091, so it
    // covers the top 0.016 of the plaque.
    addImage(plaque, ui("scorePlaque"), {kPlaqueWidth, kPlaqueTop - kPlaqueBottom});
    auto& picture = child(engine, "BandeauImage", banner);
    const auto bannerSprite = ui("gameOverBanner");
    addImage(picture, bannerSprite, sizeAtWidth(bannerSprite, kBannerWidth, {kBannerWidth, 2 * kBannerHalfHeight}));
    auto& score = child(engine, "ScoreFin", banner, {0, kScoreY, 0});
    score.addComponent<ScoreFinScript>().text = &addText(score, "0", 150, {kPlaqueWidth, 0.14f});
    // "BEST" ends just left of the middle, the number starts just right of it.
    auto& bestLabel = child(engine, "BestLabel", banner, {-0.01f, kBestY, 0});
    auto& label = addText(bestLabel, "BEST", 60, {0.16f, 0.07f}, {1, 0.86f, 0.2f, 1});
    label.setAlignment(platform::TextAnchor::MiddleRight);
    // With the pivot on its right edge the label runs from -0.01 back to -0.17, the plaque's left
    // edge; the number runs from 0.02 to 0.17, the right edge.
    label.rectTransform().setPivot({1, 0.5f});
    auto& best = child(engine, "BestScore", banner, {0.02f, kBestY, 0});
    auto& bestText = addText(best, "0", 60, {0.15f, 0.07f}, {1, 0.86f, 0.2f, 1});
    bestText.setAlignment(platform::TextAnchor::MiddleLeft);
    bestText.rectTransform().setPivot({0, 0.5f});
    best.addComponent<BestScoreScript>().text = &bestText;
    // addGameOverLayout fetches this component back from the returned banner to fill
    // bandeauScript.
    banner.addComponent<BandeauScript>();
    return banner;
}

void addContinueOffer(Engine& engine, GameObject& panel, GameOverScript& script, const GameOverRows& rows) {
    auto& group = child(engine, "PartieContinue", panel);
    const float barY = rows.restartRow - 0.1f;
    // Shorter than the final buttons' card: it ends 0.13 below the decline button's centre, as the
    // offer puts nothing on the service row.
    addCard(engine, group, "ContinueCarte", rows.cardTop, rows.screensRow - kScreensHeight / 2 - 0.03f);
    auto& cont = child(engine, gameover::kContinue, group, {0, rows.restartRow + 0.02f, 0});
    const auto paid = ui("buttonContinue");
    addButton(cont, paid, sizeAtWidth(paid, 0.56f, {0.56f, 0.18f}), [&script] { script.clickContinue(); });
    // The button starts with the paid picture; this script holds the free one.
    cont.addComponent<ButtonContinueScript>().sprite = ui("buttonContinueFree");

    auto& track = child(engine, "BarreFond", group, {0, barY, 0});
    addImage(track, ui("white"), {0.52f, 0.032f}, {0.06f, 0.05f, 0.1f, 1});
    // Pivot at its left end, so the x scale shortens it toward the left.
    auto& bar = child(engine, "Barre", group, {-0.25f, barY, 0});
    // The full bar runs from -0.25 to 0.25, leaving 0.01 of the track visible at each end. At an x
    // scale of 0.5 it ends at 0.
    addImage(bar, ui("white"), {0.5f, 0.02f}, {1, 0.82f, 0.15f, 1}).rectTransform().setPivot({0, 0.5f});

    auto& decline = child(engine, gameover::kNoThanks, group, {0, rows.screensRow, 0});
    const auto declineSprite = ui("buttonNoThanks");
    addButton(decline, declineSprite, sizeAtWidth(declineSprite, 0.4f, {0.4f, 0.15f}),
              [&script] { script.clickNothanks(); });
    // Switched off separately from its group, so showing the offer does not show the decline
    // button; it has to be activated by itself.
    decline.setActive(false);
    group.setActive(false);


    script.partieContinue = &group;
    script.buttonContinue = &cont;
    script.barre = &bar;
    script.buttonNoThanks = &decline;
}

// With an empty `onClick` only the picture is added. The share and screenshot buttons are made
// that way, and the screenshot one gets its Button component afterwards.
GameObject& roundButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& picture,
                        Vec3 at, float width, std::function<void()> onClick) {
    auto& o = child(engine, name, parent, at);
    const auto sprite = ui(picture);
    if (onClick) addButton(o, sprite, sizeAtWidth(sprite, width, {width, width * 1.1f}), std::move(onClick));
    else addImage(o, sprite, sizeAtWidth(sprite, width, {width, width * 1.1f}));
    return o;
}

void addFinalButtons(Engine& engine, GameObject& panel, GameOverScript& script, const GameOverRows& rows) {
    auto& play = child(engine, "PartiePlay", panel);
    addCard(engine, play, "PlayCarte", rows.cardTop, rows.cardBottom);

    // Three nested objects: a holder placed on the row, a group at its origin, and the button
    // inside. The panel script gets the first two, while the click goes to the DoubleCoinsScript
    // on the third. This holder and the restart button's both start at x = 0.
    auto& posDouble = child(engine, "PosDoubleCoins", play, {0, rows.restartRow + 0.02f, 0});
    auto& doubleGroup = child(engine, "ButtonDoubleCoins", posDouble);
    auto& doubleCoins = child(engine, gameover::kDoubleCoins, doubleGroup);
    const auto doubleSprite = ui("buttonDoubleCoins");
    auto& doubleScript = doubleCoins.addComponent<DoubleCoinsScript>();
    addButton(doubleCoins, doubleSprite, sizeAtWidth(doubleSprite, 0.4f, {0.4f, 0.13f}),
              [&doubleScript] { doubleScript.clickDoubleCoins(); });
    auto& label = child(engine, "DoubleCoinsText", doubleCoins, {0, -0.1f, 0});
    addText(label, "", 46, {0.4f, 0.06f}, {1, 0.86f, 0.2f, 1});

    auto& posRestart = child(engine, "PosRestart", play, {0, rows.restartRow, 0});
    auto& restart = roundButton(engine, posRestart, gameover::kRestart, "buttonRestart", {}, kRestartWidth,
                                [&script] { script.clickRestart(); });

    // One even row: quit, the three screens, share.
    const float y = rows.screensRow;
    // The centres are 0.18 apart, from -0.36 to 0.36. The outermost edges reach 0.36 + 0.07 =
    // 0.43, inside the card's half-width of 0.47.
    auto& quit = roundButton(engine, play, gameover::kQuit, "buttonQuit", {-2 * kScreensStep, y, 0}, kScreensButton,
                             [&script] { script.clickQuit(); });
    auto& share = roundButton(engine, play, "ButtonShare", "buttonShare", {2 * kScreensStep, y, 0}, kScreensButton, {});
    // The three middle buttons share a group, so the panel script can handle them together, apart
    // from quit and share. The group carries the row's height, hence y = 0 for its children.
    auto& others = child(engine, "Buttons", play, {0, y, 0});
    roundButton(engine, others, gameover::kUpgrades, "buttonUpgrades", {-kScreensStep, 0, 0}, kScreensButton,
                [] { onGameControl(&GameControl::clickButtonStatsGameOver); });
    roundButton(engine, others, gameover::kMenu, "buttonMenu", {0, 0, 0}, kScreensButton,
                [] { onGameControl(&GameControl::clickButtonMenuGameOver); });
    roundButton(engine, others, gameover::kOptions, "buttonOptions", {kScreensStep, 0, 0}, kScreensButton,
                [] { onGameControl(&GameControl::clickOptionsGameOver); });

    // Under it, centred: leaderboard, achievements, screenshot.
    addGameOverGameCenterButtons(engine, play, script, rows.serviceRow);
    auto& shot = roundButton(engine, play, "ButtonScreenshot", "buttonScreenshot", {kServiceStep, rows.serviceRow, 0},
                             kServiceButton, {});
    auto& shotButton = shot.addComponent<platform::Button>();
    shotButton.setPressTint(false);  // the panel switches the press feedback on when it shows
    play.setActive(false);

    script.partiePlay = &play;
    script.posDoubleCoins = &posDouble;
    script.buttonDoubleCoins = &doubleGroup;
    script.posRestart = &posRestart;
    script.buttonRestart = &restart;
    script.buttonQuit = &quit;
    script.buttonShare = &share;
    script.buttonScreenshot = &shotButton;
    script.buttons = &others;
}

GameObject& addCoinCounter(Engine& engine, GameObject& panel, float h) {
    auto& counter = child(engine, "CoinsUI", panel, {0, h - 0.07f, 0});
    auto& icon = child(engine, "CoinIcon", counter, {0.43f, 0, 0});
    const auto coin = ui("coinIcon");
    addImage(icon, coin, sizeAtWidth(coin, 0.077f, {0.077f, 0.077f}));
    auto& label = child(engine, "CoinText", counter, {0.23f, 0, 0});
    auto& text = addText(label, "0", 70, {0.3f, 0.1f}, {1, 0.86f, 0.2f, 1});
    // The amount's box ends at 0.38, just left of the icon's edge at 0.3915, and a longer number
    // grows leftwards, away from the icon.
    text.setAlignment(platform::TextAnchor::MiddleRight);
    counter.addComponent<CoinUIscript>().textCoins = &text;
    counter.setActive(false);
    return counter;
}

void addNewHighScoreBadge(Engine& engine) {
    auto& canvas = engine.createObject("CanvasNewHighScore");
    addCanvas(canvas, "UI", kBadgeOrder);
    auto& badge = child(engine, "NewHighScore", canvas);
    const auto sprite = ui("newBestBadge");
    auto& image = addImage(badge, sprite, sizeAtWidth(sprite, 0.6f, {0.6f, 0.34f}));
    // Hidden by the disabled image and the zero y scale, not by deactivating the object, which
    // stays active along with its script.
    image.setEnabled(false);
    badge.transform().setLocalScale({0.8f, 0, 1});
    badge.addComponent<NewHighScoreScript>().image = &image;
}

}  // namespace

GameObject& addGameOverLayout(Engine& engine, GameOverScript*& script) {
    const float h = halfHeight();
    auto& panel = engine.createObject("CanvasGameOver");
    addCanvas(panel, "UI", kPanelOrder);
    auto& gameOver = panel.addComponent<GameOverScript>();
    // The helpers below are given the component, not this pointer variable of the caller's: their
    // click handlers keep the reference long after this function returns.
    script = &gameOver;

    // A unit square stretched over the screen; it also keeps taps away from the field behind.
    auto& fond = child(engine, "Fond", panel);
    // Fully transparent to begin with, yet already a target for taps whenever the panel is active.
    auto& dim = addImage(fond, ui("white"), {1.2f, 1}, {0, 0, 0, 0});
    dim.setRaycastTarget(true);
    fond.addComponent<GameOverFondScript>();
    gameOver.fond = &dim;

    auto& tops = child(engine, "Tops", panel, {0, h - 0.25f, 0});
    const auto topSprite = ui("newBestBadge");
    addImage(tops, topSprite, sizeAtWidth(topSprite, 0.4f, {0.4f, 0.23f}));
    tops.setActive(false);
    gameOver.tops = &tops;

    // Behind the banner and the cards, so the celebration never hides a score or a button.
    gameOver.cotillons = &addConfetti(engine, panel);
    // Everything placed from these rows must use the same `h`, or the buttons drift off their
    // cards.
    const GameOverRows rows = gameOverRows(h);
    auto& banner = addBanner(engine, panel, rows);
    gameOver.screenBandeau = &banner;
    gameOver.bandeauScript = banner.getComponent<BandeauScript>();
    addContinueOffer(engine, panel, gameOver, rows);
    addFinalButtons(engine, panel, gameOver, rows);
    gameOver.coinsUI = &addCoinCounter(engine, panel, h);
    // Null when the scene has no such script. addFinalButtons has already set the link in the
    // other direction.
    gameOver.gameCenterScript = engine.findObjectOfType<GameCenterScript>();
    addPhoto(engine, panel, gameOver);
    panel.setActive(false);
    // Called after the pieces above are in place, so that their pictures are there to be found.
    platform::preloadPicturesOf(panel);  // shown all at once when a run is lost

    // Outside the panel, so the badge can appear during play while the panel is inactive.
    addNewHighScoreBadge(engine);
    return panel;
}

}  // namespace scenes
