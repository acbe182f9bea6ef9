/*
 * Holds the game's lasting state: the catalogue of avatars, weapons and stages with their prices,
 * the selections, coins, upgrades and settings, and the values handed from one match to the next.
 * One instance lives across scenes. At awake it fills the catalogue, then lays the saved record
 * over it, so the order of those steps matters. Setters change a field and usually write the whole
 * record at once through saveGame. A price of 0 means owned throughout, and unlock counts and
 * upgrade levels are derived by counting zeros. Positions in the arrays are also positions in the
 * save file.
 */
#include "state/variables.h"

#include <algorithm>

#include "flow/canvas_level_up_script.h"
#include "flow/canvas_transition_script.h"
#include "platform/driver.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "play/game_control.h"
#include "state/data_saver.h"
#include "state/game_infos.h"

Variables* Variables::instance = nullptr;

namespace {

// Callers pass indexes within the catalogue; a bad one is logged and answered with nothing rather
// than read out of bounds.
template <class Array>
auto* checked(Array& array, int index, const char* what) {
    // The size is cast to int so that a negative index is compared as a signed number.
    if (index >= 0 && index < static_cast<int>(array.size())) return &array[static_cast<std::size_t>(index)];
    platform::logWarning(std::string(what) + ": no entry " + std::to_string(index) + " (0 to " +
                         std::to_string(array.size() - 1) + ")");
    // The cast gives this return the same pointer type as the one above, which auto needs; for a
    // const array it is a pointer to const.
    return static_cast<decltype(&array[0])>(nullptr);
}

// One video watched for an item: flagged as started and one video fewer on its price. Returns the
// price (nullptr for a bad index) so the caller saves and counts an unlock.
template <class Prices, class Flags>
auto* watchOneVideo(Prices& prices, Flags& started, int index, const char* what) {
    auto* price = checked(prices, index, what);
    if (!price) return price;
    // For avatars and weapons this flag is what makes mergePrices keep the remaining count at the
    // next load. Without it a price lowered from 3 to 2 would go back to the catalogue price.
    started[static_cast<std::size_t>(index)] = true;
    --*price;
    return price;
}

// Zero marks an owned entry, so {0, 50, 0} counts 2.
template <class Array>
int countZeros(const Array& prices) {
    return static_cast<int>(std::count(prices.begin(), prices.end(), 0));
}

}  // namespace

// ---------------------------------------------------------------- creation and frame

void Variables::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());  // the first state object keeps everything
        return;
    }
    // From here on the order matters. The settings come first because loadGame reads
    // effaceMemoire, and the catalogue and cleared flags come before loadGame because the saved
    // record is merged over them.
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    readDevelopmentSettings();
    ficheAvatars();
    ficheWeapons();
    videoStartedAvatar.fill(false);
    videoStartedWeapon.fill(false);
    videoStartedStage.fill(false);
    videoStartedDodgeThis.fill(false);
    videoStartedSavior.fill(false);
    videoStartedPartyBeast.fill(false);
    loadGame();
    // Counted after loadGame, which would otherwise overwrite the new count with the saved one.
    ++combienPartie;  // a launch; it reaches the file with the next save
    // The hook captures this object, so onDestroy has to remove it before the object is gone.
    platform::driverHooks().dumpState["Variables"] = [this] { return dumpState(); };
}

void Variables::onDestroy() {
    // A duplicate destroyed in awake stops here and leaves the instance and the dump hook of the
    // first object alone.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("Variables");
}

// A better score recorded online replaces the local best.
void Variables::update() {
    // Once copied, the two scores are equal, so this saves once for a better score and not on each
    // frame.
    if (onlineScore > bestScore) {
        bestScore = onlineScore;
        saveGame();
    }
}

void Variables::onApplicationPause(bool paused) {
    // The system may end a paused app without another call, so progress is written now.
    if (paused) saveGame();
}

void Variables::readDevelopmentSettings() {
    effaceMemoire = platform::Settings::flag("effaceMemoire");
    editor = platform::Settings::flag("editor");
    metButtonFreeCoins = platform::Settings::flag("metButtonFreeCoins");
    development = platform::Settings::flag("development");
}

// ---------------------------------------------------------------- the catalogue

void Variables::peupleAvatar(const std::string& str, int price, bool masculin, bool silhou) {
    // While the catalogue is being filled, quelCharacter serves as the write position and not as a
    // selection. Entries past combienAvatars are dropped without a message, so that constant has
    // to grow with the list in ficheAvatars.
    if (quelCharacter < 0 || quelCharacter >= combienAvatars) return;
    const auto i = static_cast<std::size_t>(quelCharacter);
    avatars[i] = str;
    characterPrices[i] = price;
    characterMasculin[i] = masculin;
    silhouetteAvatar[i] = silhou;
    ++quelCharacter;
}

// Works like peupleAvatar, with quelleWeapon as the write position and combienWeap as the limit.
void Variables::peupleWeapons(const std::string& str, int price, bool silhou) {
    if (quelleWeapon < 0 || quelleWeapon >= combienWeap) return;
    const auto i = static_cast<std::size_t>(quelleWeapon);
    weapon[i] = str;
    weaponPrices[i] = price;
    silhouetteWeapon[i] = silhou;
    ++quelleWeapon;
}

// The position of a line is the avatar's index, and the save file stores the selection, prices and
// video flags by that index. Inserting, removing or moving a line would give players' owned
// entries to other avatars; adding at the end keeps old saves valid, since copyEntries and
// mergePrices stop at the shorter list.
void Variables::ficheAvatars() {
    quelCharacter = 0;
    // With price 0 the entry is owned from the first launch.
    peupleAvatar("Brat", 0, true, false);
    peupleAvatar("Bratette", 0, false, true);
    peupleAvatar("Basket", 50, true, true);
    peupleAvatar("Bunny", 50, true, true);
    peupleAvatar("Cat", 50, true, true);
    peupleAvatar("Cowboy", 50, true, true);
    peupleAvatar("Cowgirl", 100, false, true);
    peupleAvatar("Diablotin", 100, true, true);
    peupleAvatar("Dog", 100, true, true);
    peupleAvatar("Explorer", 100, false, true);
    peupleAvatar("Gothique", 100, false, true);
    peupleAvatar("Grandma", 100, false, true);
    peupleAvatar("Wizard", 150, true, true);
    peupleAvatar("Mermaid", 150, false, true);
    peupleAvatar("Sorciere", 150, false, true);
    peupleAvatar("Roller", 150, false, true);
    peupleAvatar("Indy", 150, false, true);
    peupleAvatar("Faucheuse", 150, false, true);
    peupleAvatar("Viking", 300, true, true);
    peupleAvatar("Trendy", 300, true, true);
    peupleAvatar("Samurai", 300, true, true);
    peupleAvatar("Tennis", 300, false, true);
    peupleAvatar("Otaku", 300, true, true);
    peupleAvatar("Vampire", 300, true, true);
    peupleAvatar("BratR", 500, true, true);
    peupleAvatar("BasketR", 500, true, true);
    peupleAvatar("BratetteR", 500, false, true);
    peupleAvatar("DogR", 500, true, true);
    peupleAvatar("CowboyR", 500, true, true);
    peupleAvatar("CowgirlR", 500, false, true);
    peupleAvatar("BunnyR", 500, true, true);
    peupleAvatar("ExplorerR", 500, false, true);
    peupleAvatar("GothiqueR", 500, false, true);
    peupleAvatar("GrandmaR", 500, false, true);
    peupleAvatar("IndyR", 500, false, true);
    peupleAvatar("OtakuR", 1, true, true);
    peupleAvatar("RollerR", 1, false, true);
    peupleAvatar("SamuraiR", 1, true, true);
    peupleAvatar("TrendyR", 1, true, true);
    peupleAvatar("VikingR", 1, true, true);
    peupleAvatar("TennisR", 1, false, true);
    peupleAvatar("WizardR", 1, true, true);
    peupleAvatar("CatR", 1, true, true);
    peupleAvatar("FaucheuseR", 1, false, true);
    peupleAvatar("SorciereR", 1, false, true);
    peupleAvatar("VampireR", 1, true, true);
    peupleAvatar("BasketRR", 1, true, true);
    peupleAvatar("Princesse", 0, false, false);
    peupleAvatar("PrincesseR", 0, false, false);
    peupleAvatar("King", 0, true, false);
    peupleAvatar("KingR", 0, true, false);
    peupleAvatar("Scientist", 0, true, false);
    peupleAvatar("ScientistR", 0, true, false);
    peupleAvatar("Astronot", 0, true, false);
    peupleAvatar("AstronotR", 0, true, false);
    peupleAvatar("Dresseur", 0, true, false);
    peupleAvatar("Joker", 0, true, false);
    peupleAvatar("DiablotinR", 0, true, false);
    peupleAvatar("MermaidR", 500, false, true);
    // The write position stands past the last entry now. Setting it back makes the first avatar
    // the selection until loadGame restores a saved one.
    quelCharacter = 0;
}

// As with the avatars, the position of a line is the index used in the save file, so new weapons
// go at the end.
void Variables::ficheWeapons() {
    quelleWeapon = 0;
    peupleWeapons("Batte", 0, false);
    peupleWeapons("Baguette", 25, true);
    peupleWeapons("BaguetteMagique", 50, true);
    peupleWeapons("Jambon", 50, true);
    peupleWeapons("Casserole", 50, true);
    peupleWeapons("ClubDeGolf", 50, true);
    peupleWeapons("Coupe", 100, true);
    peupleWeapons("Crosse", 100, true);
    peupleWeapons("EpeeEnBois", 100, true);
    peupleWeapons("Guitare", 100, true);
    peupleWeapons("Branche", 100, true);
    peupleWeapons("Hache", 100, true);
    peupleWeapons("Lance", 150, true);
    peupleWeapons("Marteau", 150, true);
    peupleWeapons("Pioche", 150, true);
    peupleWeapons("MatraquePiques", 150, true);
    peupleWeapons("Poisson", 150, true);
    peupleWeapons("Raquette", 150, true);
    peupleWeapons("Rateau", 300, true);
    peupleWeapons("Machette", 300, true);
    peupleWeapons("FauxR", 300, true);
    peupleWeapons("Trident", 300, true);
    peupleWeapons("Sabre", 300, true);
    peupleWeapons("Tronconneuse", 300, true);
    peupleWeapons("CoupeR", 500, true);
    peupleWeapons("CrosseR", 500, true);
    peupleWeapons("HacheR", 500, true);
    peupleWeapons("JambonR", 500, true);
    peupleWeapons("LanceR", 500, true);
    peupleWeapons("RaquetteR", 500, true);
    peupleWeapons("PiocheR", 500, true);
    peupleWeapons("RateauR", 500, true);
    peupleWeapons("SabreR", 500, true);
    peupleWeapons("SabreLaserR", 500, true);
    peupleWeapons("TapetteR", 500, true);
    peupleWeapons("SucetteR", 500, true);
    peupleWeapons("Balai", 1, true);
    peupleWeapons("TridentR", 1, true);
    peupleWeapons("TronconneuseR", 1, true);
    peupleWeapons("BatteR", 1, true);
    peupleWeapons("CasseroleR", 1, true);
    peupleWeapons("Faux", 1, true);
    peupleWeapons("Tapette", 1, true);
    peupleWeapons("ClubDeGolfR", 1, true);
    peupleWeapons("GuitareR", 1, true);
    peupleWeapons("Sucette", 1, true);
    peupleWeapons("SabreLaser", 1, true);
    peupleWeapons("Telecommande", 1, true);
    peupleWeapons("Ak47", 0, false);
    peupleWeapons("Faucille", 0, false);
    peupleWeapons("Macahuitl", 0, false);
    peupleWeapons("Masse", 0, false);
    peupleWeapons("Panneau", 0, false);
    peupleWeapons("Tisonnier", 0, false);
    peupleWeapons("MarteauR", 0, false);
    peupleWeapons("EpeeEnBoisR", 0, false);
    peupleWeapons("CleMolette", 0, false);
    peupleWeapons("Eprouvette", 0, false);
    peupleWeapons("BaguetteMagiqueR", 0, false);
    peupleWeapons("PoissonR", 0, false);
    peupleWeapons("MatraquePiquesR", 0, false);
    // Back from write position to selection: the first weapon, which is free, is the default.
    quelleWeapon = 0;
}

// ---------------------------------------------------------------- catalogue queries

std::string Variables::getStringAvatar(int quel) const {
    // A bad index has been logged by checked and gives an empty text, so callers need no test of
    // their own to avoid a crash.
    auto* e = checked(avatars, quel, "getStringAvatar");
    return e ? *e : std::string();
}

std::string Variables::getStringWeapon(int quelle) const {
    auto* e = checked(weapon, quelle, "getStringWeapon");
    return e ? *e : std::string();
}

std::string Variables::getStringStage(int quel) const {
    auto* e = checked(stages, quel, "getStringStage");
    return e ? *e : std::string();
}

// A bad index also gives 0, the same value as an owned avatar, so the index has to be valid for
// the answer to mean ownership.
int Variables::getCharacterPrice(int quel) const {
    auto* e = checked(characterPrices, quel, "getCharacterPrice");
    return e ? *e : 0;
}

int Variables::getWeaponPrice(int quel) const {
    auto* e = checked(weaponPrices, quel, "getWeaponPrice");
    return e ? *e : 0;
}

int Variables::getDecoPrice(int quel) const {
    auto* e = checked(decoPrices, quel, "getDecoPrice");
    return e ? *e : 0;
}

bool Variables::isSilhouetteAvatar(int quel) const {
    auto* e = checked(silhouetteAvatar, quel, "isSilhouetteAvatar");
    // The pointer is tested first; a bad index reads as false.
    return e && *e;
}

bool Variables::isSilhouetteWeapon(int quelle) const {
    auto* e = checked(silhouetteWeapon, quelle, "isSilhouetteWeapon");
    return e && *e;
}

// Answers for the avatar selected now, unlike the queries that take an index.
bool Variables::getCharacterMasculin() const {
    auto* e = checked(characterMasculin, quelCharacter, "getCharacterMasculin");
    return e && *e;
}

bool Variables::getInnocentsGirl(int quel) const {
    auto* e = checked(innocentsGirl, quel, "getInnocentsGirl");
    return e && *e;
}

// The index is a plain position in palierDepart. SetPalierDepart takes a step number instead and
// maps it, so the same number can mean different entries in the two.
int Variables::getPalierDepart(int quel) const {
    auto* e = checked(palierDepart, quel, "getPalierDepart");
    return e ? *e : 0;
}

// Entries that are free in the catalogue count as well, so the result is not the number of
// purchases; totalUnlocked counts unlocks as they happen.
int Variables::combienCharactersUnlocked() const { return countZeros(characterPrices); }
int Variables::combienWeaponsUnlocked() const { return countZeros(weaponPrices); }
int Variables::combienDecosUnlocked() const { return countZeros(decoPrices); }

bool Variables::isAchievements(int quel) const {
    auto* e = checked(achievements, quel, "isAchievements");
    return e && *e;
}

// ---------------------------------------------------------------- selection and unlocking

void Variables::setCharacter(int quel) {
    // Only the index is checked, not whether the avatar is owned; that is up to the caller. A bad
    // index changes and saves nothing.
    if (!checked(avatars, quel, "setCharacter")) return;
    quelCharacter = quel;
    saveGame();
}

void Variables::setWeapon(int quelle) {
    if (!checked(weapon, quelle, "setWeapon")) return;
    quelleWeapon = quelle;
    saveGame();
}

// There are two stage fields: quelleDecoOriginale is the lasting choice and quelleDeco the stage
// in use. With originale false only the stage in use changes, and the default branch of setReload
// later puts the lasting choice back.
void Variables::setDeco(bool originale, int quelle) {
    if (!checked(stages, quelle, "setDeco")) return;
    if (originale) {
        quelleDecoOriginale = quelle;
        saveGame();
    }
    // After a hand-over with code 10 the stage in use stays as it is, even when a new lasting
    // choice was just stored.
    if (reloadState != 10) quelleDeco = quelle;
}

// Sets the price itself, in coins or in videos left. Taking the coins is a separate call,
// retireCoins.
void Variables::setCharacterPrice(int quel, int combien) {
    auto* price = checked(characterPrices, quel, "setCharacterPrice");
    if (!price) return;
    *price = combien;
    saveGame();
    // Price 0 is ownership, so this is the moment of an unlock; another price leaves the count
    // alone.
    if (combien == 0) ++totalUnlocked;
}

void Variables::setWeaponPrice(int quel, int combien) {
    auto* price = checked(weaponPrices, quel, "setWeaponPrice");
    if (!price) return;
    *price = combien;
    saveGame();
    if (combien == 0) ++totalUnlocked;
}

// Stages follow the same price rule, but unlocking one does not add to totalUnlocked.
void Variables::setDecoPrice(int quel, int combien) {
    auto* price = checked(decoPrices, quel, "setDecoPrice");
    if (!price) return;
    *price = combien;
    saveGame();
}

// Uses up one video of the avatar's price. From 2 it goes to 1 and stays locked; from 1 it reaches
// 0 and counts as an unlock. The caller must pass an avatar that is still locked, since an owned
// one would go from 0 to -1.
void Variables::retireVideoCharacter(int quel) {
    auto* price = watchOneVideo(characterPrices, videoStartedAvatar, quel, "retireVideoCharacter");
    if (!price) return;
    saveGame();
    if (*price == 0) ++totalUnlocked;
}

void Variables::retireVideoWeapon(int quelle) {
    auto* price = watchOneVideo(weaponPrices, videoStartedWeapon, quelle, "retireVideoWeapon");
    if (!price) return;
    saveGame();
    if (*price == 0) ++totalUnlocked;
}

void Variables::retireVideoStage(int quelle) {
    // The pointer only tells whether the index was valid; the price is not looked at because
    // stages are not counted as unlocks.
    if (watchOneVideo(decoPrices, videoStartedStage, quelle, "retireVideoStage")) saveGame();
}

void Variables::setPage(int quelle) {
    quellePage = quelle;
    saveGame();
}

// ---------------------------------------------------------------- coins

void Variables::retireCoins(int combien) {
    // The balance is not compared here, so the caller has to check it first: 30 coins less 50
    // would leave -20.
    coins -= combien;
    saveGame();
}

void Variables::buttonCoins() {
    coins += 100;
    saveGame();
}

void Variables::setGiftCoins() {
    coins += 50;
    // Keeps the size of the gift apart from the balance. It is not part of the saved record.
    giftCoins = 50;
    saveGame();
}

void Variables::setDoubleCoins(int combien) {
    coins += combien;
    saveGame();
}

// ---------------------------------------------------------------- upgrades

std::optional<Variables::StatTables> Variables::statTables(const std::string& quelle) {
    // The result holds pointers to this object's own arrays, so a change made through it changes
    // the real tables. The names must match exactly; for another one the callers get none and
    // answer 0 or do nothing.
    if (quelle == "dodgeThis")
        return StatTables{&dodgeThisPrices, &videoStartedDodgeThis, &dodgeThisPower, &dodgeThisCatalogue};
    if (quelle == "savior") return StatTables{&saviorPrices, &videoStartedSavior, &saviorPower, &saviorCatalogue};
    if (quelle == "partyBeast")
        return StatTables{&partyBeastPrices, &videoStartedPartyBeast, &partyBeastPower, &partyBeastCatalogue};
    platform::logWarning("no upgrade named \"" + quelle + "\"");
    return std::nullopt;
}

// The level is not stored but counted from the owned entries: {0, 0, 75, 100, 150, 300} is level
// 2. quelLevelStat keeps the last answer, whichever upgrade was asked for.
int Variables::getStatLevel(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return 0;
    quelLevelStat = countZeros(*t->prices);
    return quelLevelStat;
}

int Variables::getStatPrice(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return 0;
    // Owned entries come first, so the level is also the index of the next entry to buy: at level
    // 2 that is entry 2, the third. With all six owned the index is 6, which checked turns into a
    // price of 0.
    auto* price = checked(*t->prices, getStatLevel(quelle), "getStatPrice");  // none past level 6
    return price ? *price : 0;
}

// Buys the next level by setting its price to 0, which raises getStatLevel by one. The coins are
// not taken here, so the caller pairs it with retireCoins.
void Variables::acheteStat(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return;
    auto* price = checked(*t->prices, getStatLevel(quelle), "acheteStat");
    if (!price) return;
    *price = 0;
    saveGame();
}

void Variables::retireVideoStat(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return;
    // Read once and used for both the flag and the price. After the price has reached 0,
    // getStatLevel would already point at the following entry.
    const int level = getStatLevel(quelle);
    auto* price = checked(*t->prices, level, "retireVideoStat");
    if (!price) return;
    (*t->videoStarted)[static_cast<std::size_t>(level)] = true;
    // From 3 to 2 the level stays; from 1 to 0 the entry becomes owned and the level rises.
    --*price;
    saveGame();
}

namespace {

// A level still to reach costs its catalogue coins, or between one video and its catalogue count.
bool soundPrice(int price, int catalogue) {
    // The catalogue value decides the kind of price. From kFirstCoinPrice up it is coins and has
    // to match exactly. Below that it is a number of videos, so with a catalogue value of 3 the
    // prices 1, 2 and 3 are valid, while 0 and 4 are not.
    return catalogue >= Variables::kFirstCoinPrice ? price == catalogue : price >= 1 && price <= catalogue;
}

// The level stays the number of owned entries (1 to 6): those come first, the rest are put back
// in shape. Returns whether anything changed.
bool repairPrices(std::array<int, Variables::combienNiveauxStat>& prices,
                  std::array<bool, Variables::combienNiveauxStat>& started,
                  const std::array<int, Variables::combienNiveauxStat>& catalogue) {
    // A table without any zero still gets level 1, so the first entry is owned in any case.
    const int level = std::clamp(countZeros(prices), 1, Variables::combienNiveauxStat);
    bool changed = false;
    for (int i = 0; i < Variables::combienNiveauxStat; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool owned = i < level;
        // The test differs on the two sides of the level: below it only 0 is right, from it on
        // soundPrice decides. For {0, 50, 0, ...} the level is 2, so entry 1 becomes 0 and entry 2
        // gets its catalogue price back; the number of owned entries stays 2.
        if (owned ? prices[k] == 0 : soundPrice(prices[k], catalogue[k])) continue;
        prices[k] = owned ? 0 : catalogue[k];
        // The price starts again from the catalogue, so no video is under way. With the flag left
        // on, mergePrices would treat the saved price as a running count at the next load.
        if (!owned) started[k] = false;
        changed = true;
    }
    return changed;
}

}  // namespace

// Works on the prices held now, so it belongs after loadGame, which does not call it. The three
// upgrades are repaired in one pass, with one warning and one save for all of them; when nothing
// changed it returns false and the file is not written.
bool Variables::repairStatTables() {
    std::string repaired;
    for (const char* quelle : {"dodgeThis", "savior", "partyBeast"}) {
        const auto t = statTables(quelle);
        if (t && repairPrices(*t->prices, *t->videoStarted, *t->catalogue))
            repaired += std::string(repaired.empty() ? "" : ", ") + quelle;
    }
    if (repaired.empty()) return false;
    platform::logWarning("Upgrade levels outside their tables, set back to valid levels: " + repaired);
    saveGame();
    return true;
}

// Reads the power at index level, which belongs to the level still to be reached. At level 2 that
// is entry 2. At level 6 there is no such entry and the answer is 0.
int Variables::getStatPowerText(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return 0;
    auto* power = checked(*t->power, getStatLevel(quelle), "getStatPowerText");
    return power ? *power : 0;
}

int Variables::getStatPowerGame(const std::string& quelle) {
    const auto t = statTables(quelle);
    if (!t) return 0;
    // One less than the level is the entry reached last, so at level 2 the match uses entry 1. At
    // level 0 the index is -1 and the power 0.
    auto* power = checked(*t->power, getStatLevel(quelle) - 1, "getStatPowerGame");
    return power ? *power : 0;
}

// ---------------------------------------------------------------- settings, consent and prompts

void Variables::setMusic(bool quoi) {
    music = quoi;
    saveGame();
}

void Variables::setSounds(bool quoi) {
    sounds = quoi;
    saveGame();
}

void Variables::setGDPRconsent(bool consent) {
    GDPRconsent = consent;
    saveGame();
}

void Variables::setJeuNote() {
    jeuNote = true;
    saveGame();
}

void Variables::resetCombienPartie() {
    combienPartie = 0;
    saveGame();
}

void Variables::augmentFleche() {
    ++combienFleche;
    saveGame();
}

void Variables::augmentQuandPolaHome() {
    ++quandPolaHome;
    saveGame();
}

void Variables::ResetQuandPolaHome() {
    quandPolaHome = 0;
    saveGame();
}

// Counted from the start of the program, so the value means nothing in a later launch; it is not
// part of the saved record.
void Variables::setTempsPolaRestart() { tempsPolaRestart = platform::Time::realtimeSinceStartup(); }

// Step k + 1 of the stage sequence reads these entries, in this order.
void Variables::SetPalierDepart(int quel, int combien) {
    // Step 0 writes entry 2, step 3 writes entry 0 and step 5 writes entry 1. The six numbers are
    // all different, so no step overwrites another's entry.
    static constexpr std::array<int, 6> entryOfStep{2, 3, 4, 0, 5, 1};
    if (quel < 0 || quel >= static_cast<int>(entryOfStep.size())) return;
    // Nothing is written to the file here; the new value goes out as palierStage with the next
    // save.
    palierDepart[static_cast<std::size_t>(entryOfStep[static_cast<std::size_t>(quel)])] = combien;
}

// ---------------------------------------------------------------- hand-over and reload

void Variables::setReload(int code) {
    // The code tells the next scene what kind of start it is, and setDeco reads it too. Each of
    // the three objects below may be missing, so each is tested before use; without a match the
    // values handed over earlier stay.
    reloadState = code;
    auto* transition = CanvasTransitionScript::instance;
    auto* levelUp = CanvasLevelUpScript::instance;
    auto* match = GameControl::instance;
    switch (code) {
    // Carries over only the score and the coins of the match, and moves the level-up display on.
    case 10:
        if (transition) transition->reActive();
        if (levelUp) levelUp->plusMarche();
        if (match) {
            score = match->getScore();
            coinsPartie = match->getCoinsPartie();
        }
        break;
    // Carries over the match with its level, zombie speed, disco level and multiplier, but starts
    // with no disco energy. The transition and level-up displays are left alone.
    case 5:
        if (match) {
            score = match->getScore();
            coinsPartie = match->getCoinsPartie();
            niveauPartie = match->niveau;
            vitesseZomb = match->vitesseZombie;
            levelDisco = match->levelDisco();
            multi = match->getMulti();
        }
        energieDisco = 0;
        break;
    // Like code 5 it carries the level, speed and disco level, but it also keeps the disco energy,
    // leaves multi unchanged and runs the two displays.
    case 2:
        if (transition) transition->reActive();
        if (levelUp) levelUp->plusMarche();
        if (match) {
            score = match->getScore();
            coinsPartie = match->getCoinsPartie();
            niveauPartie = match->niveau;
            vitesseZomb = match->vitesseZombie;
            levelDisco = match->levelDisco();
            energieDisco = match->energieDisco();
        }
        break;
    default:
        // Other codes start afresh: a stage set for a while with setDeco(false, ...) gives way to
        // the lasting choice, and a new high score can be announced again.
        quelleDeco = quelleDecoOriginale;
        if (transition) transition->reActive();
        if (levelUp) levelUp->reset();
        newHighScoreFait = false;
        break;
    }
}

// ---------------------------------------------------------------- the save file

void Variables::saveGame() {
    // A save is a full snapshot of the state, so any setter's save also writes what other methods
    // changed without saving. country and quelleDeco are not set here and go out with the defaults
    // of GameInfos.
    GameInfos record;
    record.GDPRconsent = GDPRconsent;
    record.giftTime = giftTime;
    record.coins = coins;
    record.bestScore = bestScore;
    record.quellePage = quellePage;
    record.quelCharacter = quelCharacter;
    record.characterPrices.assign(characterPrices.begin(), characterPrices.end());
    record.videoStartedAvatar.assign(videoStartedAvatar.begin(), videoStartedAvatar.end());
    record.quelleWeapon = quelleWeapon;
    record.weaponPrices.assign(weaponPrices.begin(), weaponPrices.end());
    record.videoStartedWeapon.assign(videoStartedWeapon.begin(), videoStartedWeapon.end());
    record.decoPrices.assign(decoPrices.begin(), decoPrices.end());
    record.videoStartedStage.assign(videoStartedStage.begin(), videoStartedStage.end());
    record.music = music;
    record.sounds = sounds;
    record.connectGC = connectGC;
    record.achievements.assign(achievements.begin(), achievements.end());
    record.totalShoots = totalShoots;
    record.totalZombiesKilled = totalZombiesKilled;
    record.totalUnlocked = totalUnlocked;
    record.combienFleche = combienFleche;
    record.combienPartie = combienPartie;
    record.jeuNote = jeuNote;
    record.dodgeThisPrices.assign(dodgeThisPrices.begin(), dodgeThisPrices.end());
    record.videoStartedDodgeThis.assign(videoStartedDodgeThis.begin(), videoStartedDodgeThis.end());
    record.saviorPrices.assign(saviorPrices.begin(), saviorPrices.end());
    record.videoStartedSavior.assign(videoStartedSavior.begin(), videoStartedSavior.end());
    record.partyBeastPrices.assign(partyBeastPrices.begin(), partyBeastPrices.end());
    record.videoStartedPartyBeast.assign(videoStartedPartyBeast.begin(), videoStartedPartyBeast.end());
    record.quandPolaHome = quandPolaHome;
    record.tempsAttentePolaRestartFirebase = tempsAttentePolaRestartFirebase;
    // The key is called palierStage in the file but palierDepart here; copySaved makes the same
    // link the other way.
    record.palierStage.assign(palierDepart.begin(), palierDepart.end());
    record.tempsEntreInterFirebase = tempsEntreInterFirebase;
    // No result comes back. A failed write shows in DataSaver::failedSaves(), which the save
    // notice watches, and the game goes on with the state in memory.
    DataSaver::saveData(record, savesName);
}

namespace {

// Copies a saved list over the array, for as many entries as both hold.
template <class Saved, class Array>
void copyEntries(const Saved& saved, Array& array) {
    // With a shorter saved list the entries added since keep their defaults; a longer one is cut
    // off. A missing key gives an empty list, which changes nothing, so these fields need no has()
    // test.
    const std::size_t n = std::min(saved.size(), array.size());
    for (std::size_t i = 0; i < n; ++i) array[i] = saved[i];
}

// Owned stays owned; a count of videos under way stays; anything else locked takes today's price.
template <class Array, class Flags>
void mergePrices(const std::vector<int>& saved, Array& prices, const Flags& started) {
    // The flags must already hold the saved values when this runs. For example, with a catalogue
    // price of 100, a saved 0 gives 0, a saved 50 without a started video gives 100, and a saved 2
    // with one started gives 2.
    const std::size_t n = std::min(saved.size(), prices.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (saved[i] == 0) prices[i] = 0;
        else if (started[i]) prices[i] = saved[i];
    }
}

// A selection outside the catalogue would break every screen that shows it.
int selectionInCatalogue(int saved, int count, const char* what) {
    // With a count of 10, the selections 0 to 9 are kept; -1 and 10 both become 0.
    if (saved >= 0 && saved < count) return saved;
    platform::logWarning(std::string("Saved ") + what + " " + std::to_string(saved) + " is not in the catalogue (0 to " +
                         std::to_string(count - 1) + "); selecting " + what + " 0");
    return 0;
}

}  // namespace

void Variables::loadGame() {
    // Deleted before the read, so with this setting the game starts from the defaults at each
    // launch.
    if (effaceMemoire) DataSaver::deleteData(savesName);
    // A file that cannot be read or used also gives none, so the game starts from the defaults
    // then too.
    const auto record = DataSaver::loadData<GameInfos>(savesName);
    if (!record) return;  // first launch: the catalogue defaults stand
    copySaved(*record);
}

// Lays the record over the freshly built state. Single values go through copy or a range check,
// flag lists through copyEntries and price lists mainly through mergePrices. In each group the
// video flags come before the prices that depend on them.
void Variables::copySaved(const GameInfos& r) {
    // A key an older build did not write leaves the value it has now.
    auto copy = [&r](const char* key, auto& field, const auto& saved) {
        if (r.has(key)) field = saved;
    };
    copy("GDPRconsent", GDPRconsent, r.GDPRconsent);
    copy("giftTime", giftTime, r.giftTime);
    copy("coins", coins, r.coins);
    copy("bestScore", bestScore, r.bestScore);
    // A page outside 0 to 11 is ignored and the present one stays; 12 would be dropped, for
    // instance.
    if (r.has("quellePage") && r.quellePage >= 0 && r.quellePage <= 11) quellePage = r.quellePage;

    // Must stay ahead of mergePrices below, which reads these flags to tell a running video count
    // from an outdated price.
    copyEntries(r.videoStartedAvatar, videoStartedAvatar);
    // Tested with has() so that a file without the key keeps the default without going through the
    // check.
    if (r.has("quelCharacter")) quelCharacter = selectionInCatalogue(r.quelCharacter, combienAvatars, "character");
    mergePrices(r.characterPrices, characterPrices, videoStartedAvatar);

    copyEntries(r.videoStartedWeapon, videoStartedWeapon);
    if (r.has("quelleWeapon")) quelleWeapon = selectionInCatalogue(r.quelleWeapon, combienWeap, "weapon");
    mergePrices(r.weaponPrices, weaponPrices, videoStartedWeapon);

    copyEntries(r.videoStartedStage, videoStartedStage);
    // Only ownership is taken from the file for stages; a locked one keeps the price it has now,
    // whether or not a video was started.
    for (std::size_t i = 0; i < std::min(r.decoPrices.size(), decoPrices.size()); ++i)
        if (r.decoPrices[i] == 0) decoPrices[i] = 0;

    copy("music", music, r.music);
    copy("sounds", sounds, r.sounds);
    copy("connectGC", connectGC, r.connectGC);
    copyEntries(r.achievements, achievements);

    copy("totalShoots", totalShoots, r.totalShoots);
    copy("totalZombiesKilled", totalZombiesKilled, r.totalZombiesKilled);
    copy("totalUnlocked", totalUnlocked, r.totalUnlocked);
    copy("combienFleche", combienFleche, r.combienFleche);
    // The saved count without the present launch, which awake adds afterwards.
    copy("combienPartie", combienPartie, r.combienPartie);
    copy("jeuNote", jeuNote, r.jeuNote);

    copyEntries(r.videoStartedDodgeThis, videoStartedDodgeThis);
    // Merged prices may not form a valid row of levels, for instance with a gap between owned
    // entries; repairStatTables puts that right.
    mergePrices(r.dodgeThisPrices, dodgeThisPrices, videoStartedDodgeThis);
    copyEntries(r.videoStartedSavior, videoStartedSavior);
    mergePrices(r.saviorPrices, saviorPrices, videoStartedSavior);
    copyEntries(r.videoStartedPartyBeast, videoStartedPartyBeast);
    mergePrices(r.partyBeastPrices, partyBeastPrices, videoStartedPartyBeast);

    copy("quandPolaHome", quandPolaHome, r.quandPolaHome);
    copy("tempsAttentePolaRestartFirebase", tempsAttentePolaRestartFirebase, r.tempsAttentePolaRestartFirebase);
    // Copied entry by entry without the step mapping of SetPalierDepart, because saveGame wrote
    // the array in its own order.
    copyEntries(r.palierStage, palierDepart);
    copy("tempsEntreInterFirebase", tempsEntreInterFirebase, r.tempsEntreInterFirebase);
}

// ---------------------------------------------------------------- --dump-state

nlohmann::ordered_json Variables::dumpState() const {
    // Gives the state in memory, not the file's contents: it also holds values that are never
    // saved, such as the catalogue names, the match hand-over and the development settings. The
    // method is const, so a dump changes nothing.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["combienAvatars"] = combienAvatars;
    j["combienWeap"] = combienWeap;
    j["combienStages"] = combienStages;
    j["savesName"] = savesName;
    j["effaceMemoire"] = effaceMemoire;
    j["editor"] = editor;
    j["metButtonFreeCoins"] = metButtonFreeCoins;
    j["development"] = development;
    j["GDPRconsent"] = GDPRconsent;
    j["giftTime"] = giftTime;
    j["coins"] = coins;
    j["giftCoins"] = giftCoins;
    j["bestScore"] = bestScore;
    j["onlineScore"] = onlineScore;
    j["quelCharacter"] = quelCharacter;
    j["avatars"] = avatars;
    j["characterPrices"] = characterPrices;
    j["characterMasculin"] = characterMasculin;
    j["silhouetteAvatar"] = silhouetteAvatar;
    j["videoStartedAvatar"] = videoStartedAvatar;
    j["innocentsGirl"] = innocentsGirl;
    j["quelleWeapon"] = quelleWeapon;
    j["weapon"] = weapon;
    j["weaponPrices"] = weaponPrices;
    j["silhouetteWeapon"] = silhouetteWeapon;
    j["videoStartedWeapon"] = videoStartedWeapon;
    j["quelleDeco"] = quelleDeco;
    j["quelleDecoOriginale"] = quelleDecoOriginale;
    j["decoPrices"] = decoPrices;
    j["palierDepart"] = palierDepart;
    j["stages"] = stages;
    j["videoStartedStage"] = videoStartedStage;
    j["reloadState"] = reloadState;
    j["score"] = score;
    j["coinsPartie"] = coinsPartie;
    j["niveauPartie"] = niveauPartie;
    j["vitesseZomb"] = vitesseZomb;
    j["levelDisco"] = levelDisco;
    j["energieDisco"] = energieDisco;
    j["newHighScoreFait"] = newHighScoreFait;
    j["multi"] = multi;
    // Without a render target the key is still there and holds null, so the set of keys stays the
    // same.
    j["rt"] = rt ? nlohmann::ordered_json{{"width", rt->width()}, {"height", rt->height()}} : nlohmann::ordered_json();
    j["quellePage"] = quellePage;
    j["music"] = music;
    j["sounds"] = sounds;
    j["connectGC"] = connectGC;
    j["achievements"] = achievements;
    j["totalShoots"] = totalShoots;
    j["totalZombiesKilled"] = totalZombiesKilled;
    j["totalUnlocked"] = totalUnlocked;
    j["combienFleche"] = combienFleche;
    j["combienPartie"] = combienPartie;
    j["jeuNote"] = jeuNote;
    j["uiScale"] = uiScale;
    j["dodgeThisPrices"] = dodgeThisPrices;
    j["videoStartedDodgeThis"] = videoStartedDodgeThis;
    j["dodgeThisPower"] = dodgeThisPower;
    j["saviorPrices"] = saviorPrices;
    j["videoStartedSavior"] = videoStartedSavior;
    j["saviorPower"] = saviorPower;
    j["partyBeastPrices"] = partyBeastPrices;
    j["videoStartedPartyBeast"] = videoStartedPartyBeast;
    j["partyBeastPower"] = partyBeastPower;
    // The last answer of getStatLevel, for whichever upgrade was asked about last, so it does not
    // describe all three.
    j["quelLevelStat"] = quelLevelStat;
    j["rapport"] = rapport;
    j["polaHome"] = polaHome;
    j["quandPolaHome"] = quandPolaHome;
    j["tempsPolaRestart"] = tempsPolaRestart;
    j["tempsAttentePolaRestartFirebase"] = tempsAttentePolaRestartFirebase;
    j["tempsEntreInterFirebase"] = tempsEntreInterFirebase;
    return j;
}
