/*
 * Turns clicks on cards and buy buttons into selections, purchases and rewarded videos, and keeps
 * the title banner matched to the page in front. Card clicks pass cardClickAllowed and reach
 * refresh, which updates the preview and then either puts an owned item in use or offers the
 * button to buy it. Purchases and video rewards end in the same refresh, so the screen follows the
 * new price. Variables holds prices, coins and page, and a price of 0 means owned;
 * characterClicked and weapClicked hold the item being looked at, owned or not.
 */
#include "menu/menu_control.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "menu/bandeau_infos_script.h"
#include "menu/buttons_buy_script.h"
#include "menu/carousel_script.h"
#include "menu/character_preview_script.h"
#include "menu/menu_pages.h"
#include "menu/need_coins_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "menu/weapon_preview_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "play/camera_shake_screen_script.h"
#include "rewards/ads_control.h"
#include "state/variables.h"

MenuControl* MenuControl::instance = nullptr;

namespace {

// A ring that sets the page title off its banner: light around black letters (black on the
// purple video pages reads poorly), dark around the others.
platform::Color titleOutline(platform::Color text) {
    // Judged by the strongest channel: a dark red of 0.3 is not black and gets the dark ring.
    const bool black = std::max({text.r, text.g, text.b}) < 0.2f;
    return black ? platform::Color{1, 1, 1, 1} : platform::Color{0.14f, 0.12f, 0.13f, 1};
}

constexpr float kBannerStep = 0.2f;
// Added to the item index to make the code given to showRewarded: character 5 becomes 1005 and
// weapon 5 becomes 2005. The two ranges stay apart while character indexes are below 1000.
constexpr int kCharacterVideoCode = 1000;
constexpr int kWeaponVideoCode = 2000;

// Characters sell for coins on pages 0 to 2 and weapons on 4 to 6. Pages 3 and 7 are the video
// pages, so they match neither range.
bool isCoinPage(int page, bool weapons) { return weapons ? page >= 4 && page <= 6 : page >= 0 && page <= 2; }

}  // namespace

void MenuControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    platform::driverHooks().dumpState[kDumpSection] = [this] {
        nlohmann::ordered_json j;
        j["characterClicked"] = characterClicked;
        j["weapClicked"] = weapClicked;
        j["stageClicked"] = stageClicked;
        j["quellePage"] = Variables::instance ? Variables::instance->quellePage : 0;
        if (textBandeau) j["textBandeau"] = textBandeau->text();
        return j;
    };
}

void MenuControl::onDestroy() {
    // A discarded duplicate must not remove the live instance's dump hook. The live one must
    // remove it, because the hook captured its pointer.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase(kDumpSection);
}

void MenuControl::start() {
    if (instance != this || !Variables::instance) return;
    // Goes first, since the clicked items below are copied from the selection it may correct.
    keepSelectionOwned();
    characterClicked = Variables::instance->quelCharacter;
    weapClicked = Variables::instance->quelleWeapon;
    stageClicked = Variables::instance->quelleDecoOriginale;
    gestionElements(Variables::instance->quellePage);
}

// A save may name an item in use that is not owned (edited, or from a build with other prices):
// the first owned item takes its place, with one warning.
void MenuControl::keepSelectionOwned() {
    auto& vars = *Variables::instance;
    const auto firstOwned = [](const auto& prices) {
        for (std::size_t i = 0; i < prices.size(); ++i)
            if (prices[i] == 0) return static_cast<int>(i);
        return -1;
    };
    const bool characterOwned = vars.getCharacterPrice(vars.quelCharacter) == 0;
    const bool weaponOwned = vars.getWeaponPrice(vars.quelleWeapon) == 0;
    if (characterOwned && weaponOwned) return;
    platform::logWarning("The character or weapon in use is not owned; the first owned one takes its place");
    // Each kind is repaired on its own; when nothing of a kind is owned, its selection stays as it
    // was.
    if (!characterOwned && firstOwned(vars.characterPrices) >= 0) vars.quelCharacter = firstOwned(vars.characterPrices);
    if (!weaponOwned && firstOwned(vars.weaponPrices) >= 0) vars.quelleWeapon = firstOwned(vars.weaponPrices);
    vars.saveGame();
}

void MenuControl::update() {
    if (instance != this) return;
    unrollBanner();
    if (platform::Input::getKeyDown(platform::Key::Escape)) clickQuit();
}

void MenuControl::unrollBanner() {
    if (!bandeau) return;
    auto& t = bandeau->transform();
    const float y = t.localScale().y;
    // One step a frame: after gestionElements folds the banner to 0, its height goes 0.2, 0.4,
    // 0.6, 0.8 and then exactly 1.
    if (y + kBannerStep < 1) t.setLocalScale({1, y + kBannerStep, 1});
    else if (y != 1) t.setLocalScale({1, 1, 1});
}

void MenuControl::gestionElements(int quellePage) {
    if (Variables::instance) Variables::instance->setPage(quellePage);
    // The carousel's start and this class's start can both report the same page, so the event goes
    // out when the index differs from the last one traced.
    if (quellePage != pageTraced) platform::Trace::event("page", {{"index", quellePage}});
    pageTraced = quellePage;
    // Compared by text, so moving between pages that share a title does not fold the banner again.
    // A page without a title leaves the previous one up.
    if (const auto* title = menu_pages::titleOf(quellePage); title && textBandeau && textBandeau->text() != title->text) {
        if (bandeau) {
            const auto s = bandeau->transform().localScale();
            // Folded flat here; unrollBanner opens it again over the next updates.
            bandeau->transform().setLocalScale({s.x, 0, s.z});
            bandeau->setColor(title->banner);
        }
        textBandeau->setColor(title->textColour);
        textBandeau->setOutline(true, titleOutline(title->textColour), 7);
        textBandeau->setText(title->text);
    }
    if (bandeauInfosScript) bandeauInfosScript->gere();
}

bool MenuControl::ouSelected(float ouX) const {
    const float scale = carouselScript ? carouselScript->scale : 1;
    // The same limit as the carousel's own test: 0.3 each side of the centre, or 0.36 at scale
    // 1.2.
    return ouX < -0.3f * scale || ouX > 0.3f * scale;
}

void MenuControl::playClick() const {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

void MenuControl::traceSelect(const char* kind, int index) const {
    platform::Trace::event("select", {{"kind", kind}, {"index", index}});
}

// Only a touch that stayed put and began in the middle of the screen clicks a card.
bool MenuControl::cardClickAllowed() {
    if (!carouselScript) return true;
    if (!carouselScript->peutClickCarte) return false;
    if (ouSelected(carouselScript->clickX)) {
        // Withdraws the click for the rest of this press, so asking again is refused at once.
        carouselScript->peutClickCarte = false;
        return false;
    }
    return true;
}

void MenuControl::avatarClicked(int quel, bool autoClick) {
    if (!cardClickAllowed()) return;
    refresh(false, quel, autoClick);
}

// Skips the touch check, for a selection that follows a press on the buy button instead of on a
// card.
void MenuControl::avatarClickedAntiBug(int quel, bool autoClick) { refresh(false, quel, autoClick); }

void MenuControl::weaponClicked(int quelle, bool autoClick) {
    if (!cardClickAllowed()) return;
    refresh(true, quelle, autoClick);
}

void MenuControl::weaponClickedAntiBug(int quelle, bool autoClick) { refresh(true, quelle, autoClick); }

// The selection, the preview and the buttons for the card clicked; an owned item is put in use.
void MenuControl::refresh(bool weapon, int index, bool autoClick) {
    auto* vars = Variables::instance;
    if (!vars) return;
    if (!autoClick) playClick();
    if (weapon) {
        weapClicked = index;
        if (weaponPreviewScript) weaponPreviewScript->changeWeapon(index);
    } else {
        // Stored before changeAvatar, which looks at characterClicked to decide between silhouette
        // and colours.
        characterClicked = index;
        if (characterPreviewScript) characterPreviewScript->changeAvatar(index);
    }
    const int price = weapon ? vars->getWeaponPrice(index) : vars->getCharacterPrice(index);
    // An owned item goes into use at once and returns here, before the buy buttons are chosen.
    if (price == 0) {
        if (weapon) vars->setWeapon(index);
        else vars->setCharacter(index);
        traceSelect(weapon ? "weapon" : "character", index);
        if (bandeauInfosScript) {
            bandeauInfosScript->gere();
            bandeauInfosScript->changement();
        }
        return;
    }
    if (bandeauInfosScript) bandeauInfosScript->gere();
    if (!buttonsBuyScript) return;
    // One price number serves both kinds: 20 or more is offered as coins, 1 to 19 as videos. A
    // coin price below 20 would therefore bring up the video button.
    if (price >= 20) buttonsBuyScript->activeButtonCoins(price);
    else buttonsBuyScript->activeButtonVideos(price);
}

// Buy clicks wait for the strip to rest and are dropped while a second finger is down. A click
// that comes with no finger at all (a mouse, the keyboard, the driver) is taken.
bool MenuControl::buyClickAllowed() const {
    if (carouselScript && carouselScript->isRecal()) return false;
    return platform::Input::touchCount() <= 1;
}

void MenuControl::buttonBuyCoinsClicked() {
    auto* vars = Variables::instance;
    if (!vars || !buyClickAllowed()) return;
    const int page = vars->quellePage;
    const bool weapons = isCoinPage(page, true);
    // On a page that sells nothing for coins the click ends here, with no sound and no payment.
    if (!weapons && !isCoinPage(page, false)) return;
    const int index = weapons ? weapClicked : characterClicked;
    const int price = weapons ? vars->getWeaponPrice(index) : vars->getCharacterPrice(index);
    // Holding exactly the price is enough. The test comes before retireCoins, so a refused
    // purchase takes nothing.
    if (vars->coins < price) {
        notEnoughCoins();
        return;
    }
    playClick();
    vars->retireCoins(price);
    if (weapons) {
        vars->setWeapon(index);
        // The price is cleared through quelleWeapon, so setWeapon must come first to make that the
        // bought item.
        vars->setWeaponPrice(vars->quelleWeapon, 0);
    } else {
        vars->setCharacter(index);
        vars->setCharacterPrice(vars->quelCharacter, 0);
    }
    platform::Trace::event("buy", {{"kind", weapons ? "weapon" : "character"}, {"index", index}, {"price", price},
                                   {"coins", vars->coins}});
    // With the price at 0, refresh takes its owned branch. Passing true for autoClick keeps the
    // click sound from playing a second time.
    if (weapons) weaponClickedAntiBug(vars->quelleWeapon, true);
    else avatarClickedAntiBug(vars->quelCharacter, true);
    if (validationScript) validationScript->death();
}

void MenuControl::notEnoughCoins() {
    if (cam) cam->ShakeIt();
    if (needCoinsScript) needCoinsScript->clignote();
}

void MenuControl::buttonBuyVideosClicked() {
    auto* vars = Variables::instance;
    if (!vars || !buyClickAllowed()) return;
    playClick();
    const int page = vars->quellePage;
    if (page != 3 && page != 7) return;
    const bool weapons = page == 7;
    const int index = weapons ? weapClicked : characterClicked;
    const int price = weapons ? vars->getWeaponPrice(index) : vars->getCharacterPrice(index);
    // An item already owned needs no video, so no ad is shown for it.
    if (price <= 0) return;
    if (AdsControl::instance && AdsControl::instance->rewardedReady(true))
        AdsControl::instance->showRewarded(index + (weapons ? kWeaponVideoCode : kCharacterVideoCode));
    else
        popUp();
}

void MenuControl::popUp() {
    if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("INTERNET");
}

void MenuControl::validationVideoCharacter(int quel) {
    auto* vars = Variables::instance;
    if (!vars) return;
    // Read before retireVideoCharacter runs, so this is still the old count: at 3 more videos
    // remain and videoMoinsScript answers, at 1 this video was the last and validationScript does.
    if (vars->getCharacterPrice(characterClicked) > 1) {
        if (videoMoinsScript) videoMoinsScript->up();
    } else if (validationScript) {
        validationScript->death();
    }
    vars->retireVideoCharacter(quel);
    // An earlier drag may have left this false, and avatarClicked would then drop the refresh. The
    // check on clickX still applies.
    if (carouselScript) carouselScript->peutClickCarte = true;
    avatarClicked(quel, true);
}

void MenuControl::validationVideoWeapon(int quelle) {
    auto* vars = Variables::instance;
    if (!vars) return;
    // As for characters, the old price must be read before retireVideoWeapon runs.
    if (vars->getWeaponPrice(weapClicked) > 1) {
        if (videoMoinsScript) videoMoinsScript->up();
    } else if (validationScript) {
        validationScript->death();
    }
    vars->retireVideoWeapon(quelle);
    if (carouselScript) carouselScript->peutClickCarte = true;
    weaponClicked(quelle, true);
}

void MenuControl::clickQuit() {
    playClick();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitMenu");
}

void MenuControl::clickCoins() {
    if (Variables::instance && Variables::instance->metButtonFreeCoins) Variables::instance->buttonCoins();
}
