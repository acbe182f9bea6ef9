// The one game-wide state object: the catalogue of characters, weapons, stages and upgrades with
// their prices and unlock progress, the purse, the best score, the player's settings, the counters
// behind achievements and prompts, and the values that carry a run across a reload of the game
// scene. It survives every scene load; most operations that change persistent state save at once.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

// A forward declaration is enough here because the header only names this type as a const
// reference in copySaved. Code that reads the record's fields needs the full definition.
class GameInfos;

// The catalogue is held in parallel arrays: one index means the same character, weapon, stage or
// upgrade level in each array of its group. An insertion or reordering therefore has to be made in
// the whole group, and the stored selections, which are plain indexes, move with it. The fields
// are public, so code outside can also write them without going through a method that saves.
class Variables : public platform::Behaviour {
public:
    // A plain pointer that owns nothing. As a non-inline static member it also needs one
    // definition in a source file.
    static Variables* instance;
    static constexpr int combienAvatars = 59;
    static constexpr int combienWeap = 61;
    static constexpr int combienStages = 7;
    // Levels run from 0 to 5. Level 0 costs 0 in each of the three catalogues, which leaves five
    // levels with a price.
    static constexpr int combienNiveauxStat = 6;  // levels of each upgrade
    // The same integer therefore carries two currencies. In partyBeastCatalogue the prices 20, 100
    // and 200 are coins, while 2 and 3 are numbers of videos, so a coin price below 20 cannot be
    // expressed.
    static constexpr int kFirstCoinPrice = 20;     // a price from here up is in coins; below, videos
    static constexpr int combienAchievements = 9;


    std::string savesName = "Quillmoorsave";
    bool effaceMemoire = false;
    bool editor = false;
    bool metButtonFreeCoins = false;
    bool development = false;
    // Starts as false, so consent counts as not given until something sets it.
    bool GDPRconsent = false;
    int giftTime = 0;
    int coins = 0;
    int giftCoins = 0;
    int bestScore = 0;
    int onlineScore = 0;
    int quelCharacter = 0;
    // The empty braces value-initialise the array: a slot that nobody fills holds an empty name,
    // and in the arrays beside it a price of 0 and false flags.
    std::array<std::string, combienAvatars> avatars{};
    std::array<int, combienAvatars> characterPrices{};
    std::array<bool, combienAvatars> characterMasculin{};
    std::array<bool, combienAvatars> silhouetteAvatar{};
    std::array<bool, combienAvatars> videoStartedAvatar{};
    // Its size is a literal 6, not one of the constants above, so an index valid for the avatars
    // can be out of range here. Only 0 and 3 are true.
    std::array<bool, 6> innocentsGirl{true, false, false, true, false, false};
    int quelleWeapon = 0;
    std::array<std::string, combienWeap> weapon{};
    std::array<int, combienWeap> weaponPrices{};
    std::array<bool, combienWeap> silhouetteWeapon{};
    std::array<bool, combienWeap> videoStartedWeapon{};
    // Index 3 is "basket" in stages, and both selections start there.
    int quelleDeco = 3;
    int quelleDecoOriginale = 3;
    std::array<int, combienStages> decoPrices{};
    // Follows the order of stages, not the order of the thresholds: "halloween" at index 6 has 0,
    // "asia" at index 2 has 50 and "egypt" at index 1 has 320. Code looking for the next threshold
    // cannot just move to the next index. The values are defaults that SetPalierDepart can
    // replace.
    std::array<int, combienStages> palierDepart{220, 320, 50, 120, 160, 280, 0};
    std::array<std::string, combienStages> stages{"dock", "egypt", "asia", "basket", "lab", "circus", "halloween"};
    std::array<bool, combienStages> videoStartedStage{};
    int reloadState = 0;
    // From here to multi the class declares getters but no individual setters. setReload receives
    // only the reload state, so these values have to be in place by some other way than its
    // argument.
    int score = 0;
    int coinsPartie = 0;
    int niveauPartie = 0;
    float vitesseZomb = 0;
    float levelDisco = 0;
    int energieDisco = 0;
    bool newHighScoreFait = false;
    int multi = 0;
    std::shared_ptr<platform::RenderTexture> rt;  // the last screenshot, kept across scenes
    int quellePage = 0;
    bool music = true;
    bool sounds = true;
    bool connectGC = true;
    std::array<bool, combienAchievements> achievements{};
    int totalShoots = 0;
    int totalZombiesKilled = 0;
    int totalUnlocked = 0;
    int combienFleche = 0;
    int combienPartie = 0;
    bool jeuNote = false;
    float uiScale = 0;
    // Each upgrade's catalogue prices, which a new game starts with.
    static constexpr std::array<int, combienNiveauxStat> dodgeThisCatalogue{0, 20, 50, 100, 150, 200};
    // Each price is below kFirstCoinPrice, so this upgrade is paid for in videos alone: 1 + 2 + 2
    // + 3 + 3, or 11 for all levels.
    static constexpr std::array<int, combienNiveauxStat> saviorCatalogue{0, 1, 2, 2, 3, 3};
    // Alternates the two currencies: levels 1, 3 and 5 cost coins, levels 2 and 4 cost videos.
    static constexpr std::array<int, combienNiveauxStat> partyBeastCatalogue{0, 20, 2, 100, 3, 200};
    // A working copy that can change during play, while the constexpr catalogue keeps the original
    // prices to compare with or restore from.
    std::array<int, combienNiveauxStat> dodgeThisPrices = dodgeThisCatalogue;
    std::array<bool, combienNiveauxStat> videoStartedDodgeThis{};
    // Indexed by level like the prices, and not proportional to it: level 2 gives 3, level 5 gives
    // 12.
    std::array<int, combienNiveauxStat> dodgeThisPower{0, 1, 3, 6, 8, 12};
    std::array<int, combienNiveauxStat> saviorPrices = saviorCatalogue;
    std::array<bool, combienNiveauxStat> videoStartedSavior{};
    std::array<int, combienNiveauxStat> saviorPower{0, 1, 2, 3, 4, 5};
    std::array<int, combienNiveauxStat> partyBeastPrices = partyBeastCatalogue;
    std::array<bool, combienNiveauxStat> videoStartedPartyBeast{};
    std::array<int, combienNiveauxStat> partyBeastPower{0, 1, 2, 3, 4, 6};
    int quelLevelStat = 0;
    float rapport = 0;
    bool polaHome = false;
    int quandPolaHome = 0;
    float tempsPolaRestart = 0;
    // This and the next value are defaults, which stay in force until their setters are called.
    float tempsAttentePolaRestartFirebase = 120;
    float tempsEntreInterFirebase = 90;

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Catalogue queries.
    std::string getStringAvatar(int quel) const;
    std::string getStringWeapon(int quelle) const;
    std::string getStringStage(int quel) const;
    int getCharacterPrice(int quel) const;
    int getWeaponPrice(int quel) const;
    int getDecoPrice(int quel) const;
    bool isSilhouetteAvatar(int quel) const;
    bool isSilhouetteWeapon(int quelle) const;
    // Takes no index, unlike the queries around it, so the answer depends on the object's own
    // state.
    bool getCharacterMasculin() const;
    bool getInnocentsGirl(int quel) const;
    int getPalierDepart(int quel) const;
    int combienCharacters() const { return combienAvatars; }
    int combienWeapons() const { return combienWeap; }
    int combienDecos() const { return combienStages; }
    int combienCharactersUnlocked() const;
    int combienWeaponsUnlocked() const;
    int combienDecosUnlocked() const;

    // Selection and unlocking.
    void setCharacter(int quel);
    void setWeapon(int quelle);
    void setDeco(bool originale, int quelle);
    void setCharacterPrice(int quel, int combien);
    void setWeaponPrice(int quel, int combien);
    void setDecoPrice(int quel, int combien);
    void retireVideoCharacter(int quel);
    void retireVideoWeapon(int quelle);
    void retireVideoStage(int quelle);
    void setPage(int quelle);

    // Coins.
    int getCoins() const { return coins; }
    // Changes memory only. The new coin reaches the save file when something later calls saveGame.
    void augmentCoins() { ++coins; }
    void retireCoins(int combien);
    void buttonCoins();
    void setGiftCoins();
    int getGiftCoins() const { return giftCoins; }
    void setDoubleCoins(int combien);

    // Upgrades, by key: "dodgeThis", "savior", "partyBeast".
    int getStatLevel(const std::string& quelle);
    // A lookup that goes through statTables cannot be const, because that helper hands out mutable
    // pointers to the price and video arrays.
    int getStatPrice(const std::string& quelle);
    void acheteStat(const std::string& quelle);
    void retireVideoStat(const std::string& quelle);
    int getStatPowerText(const std::string& quelle);
    int getStatPowerGame(const std::string& quelle);
    // Puts every upgrade's price table back in shape (owned levels first, then catalogue prices
    // or video counts within them) and saves; one warning naming what was repaired. False when
    // all were sound.
    bool repairStatTables();

    // Settings, consent and prompts.
    bool getMusic() const { return music; }
    bool getSounds() const { return sounds; }
    void setMusic(bool quoi);
    void setSounds(bool quoi);
    bool getGDPRconsent() const { return GDPRconsent; }
    void setGDPRconsent(bool consent);
    bool isJeuNote() const { return jeuNote; }
    void setJeuNote();
    int getCombienPartie() const { return combienPartie; }
    void resetCombienPartie();
    int getCombienFleche() const { return combienFleche; }
    void augmentFleche();
    bool isConnectGC() const { return connectGC; }
    // Changes memory only, without a save of its own.
    void setConnectGC(bool quoi) { connectGC = quoi; }
    int getQuellePage() const { return quellePage; }
    bool isEditor() const { return editor; }
    bool IsDevelopment() const { return development; }
    bool isButtonFreeCoins() const { return metButtonFreeCoins; }

    // Scores and achievements (no save).
    int getBestScore() const { return bestScore; }
    // Stores the value without comparing it: with a best score of 120, passing 80 leaves 80. The
    // caller has to check first that the score is higher.
    void setBestScore(int combien) { bestScore = combien; }
    void setOnlineScore(int combien) { onlineScore = combien; }
    // Only raises the flag; no method declared here lowers it by name.
    void setNewHighScoreFait() { newHighScoreFait = true; }
    bool isNewHighScoreFait() const { return newHighScoreFait; }
    bool isAchievements(int quel) const;
    // Replaces all the flags at once, so a caller that wants to change one must pass the others
    // with their present values.
    void setAchievements(const std::array<bool, combienAchievements>& achiev) { achievements = achiev; }
    int getTotalShoots() const { return totalShoots; }
    // Expects the new total, not an increment: after 5 more shots on top of 40, pass 45.
    void setTotalShoots(int combien) { totalShoots = combien; }
    int getTotalZombies() const { return totalZombiesKilled; }
    void setTotalZombies(int combien) { totalZombiesKilled = combien; }
    void changeTotalUnlocked() { ++totalUnlocked; }

    // Hand-over and reload.
    void setReload(int reloadState);
    int getReloadState() const { return reloadState; }
    int getScore() const { return score; }
    int getCoinsPartie() const { return coinsPartie; }
    int getNiveauPartie() const { return niveauPartie; }
    float getVitesseZomb() const { return vitesseZomb; }
    float getLevelDisco() const { return levelDisco; }
    int getEnergieDisco() const { return energieDisco; }
    int getMulti() const { return multi; }
    int getCharacter() const { return quelCharacter; }
    int getWeapon() const { return quelleWeapon; }
    int getDeco() const { return quelleDeco; }
    int getDecoOriginale() const { return quelleDecoOriginale; }

    // Values shared between screens.
    void setRapport(float combien) { rapport = combien; }
    float getRapport() const { return rapport; }
    void setUiScale(float combien) { uiScale = combien; }
    float getUiScale() const { return uiScale; }
    // Drops this object's share of the previous texture, which is freed if nobody else holds it.
    // Passing null empties the slot.
    void setRenderTexture(std::shared_ptr<platform::RenderTexture> quelle) { rt = std::move(quelle); }
    // Returns a shared owner, so the caller's texture stays alive even if another replaces it
    // here. It is null until the first one is set.
    std::shared_ptr<platform::RenderTexture> GetRenderTexture() const { return rt; }
    int getGiftTime() const { return giftTime; }
    void setGiftTime(int time) { giftTime = time; }
    void setPolaHome() { polaHome = true; }
    bool isPolaHome() const { return polaHome; }
    void augmentQuandPolaHome();
    void ResetQuandPolaHome();
    int getQuandPolaHome() const { return quandPolaHome; }
    void setTempsPolaRestart();
    float getTempsPolaRestart() const { return tempsPolaRestart; }
    void SetTempsAttentePolaRestartFirebase(float combien) { tempsAttentePolaRestartFirebase = combien; }
    float GetTempsAttentePolaRestartFirebase() const { return tempsAttentePolaRestartFirebase; }
    void SetTempsEntreInterFirebase(float combien) { tempsEntreInterFirebase = combien; }
    float GetTempsEntreInterFirebase() const { return tempsEntreInterFirebase; }
    void SetPalierDepart(int quel, int combien);

    // The save file.
    void saveGame();
    void loadGame();
    // Saves and nothing more; leaving the game is up to the caller.
    void saveGameQuit() { saveGame(); }

    // Every field by its own name, for --dump-state.
    nlohmann::ordered_json dumpState() const;

private:
    void ficheAvatars();
    // Has no index parameter, so the caller does not choose the slot.
    void peupleAvatar(const std::string& str, int price, bool masculin, bool silhou);
    void ficheWeapons();
    void peupleWeapons(const std::string& str, int price, bool silhou);
    void readDevelopmentSettings();
    void copySaved(const GameInfos& record);

    // One view over the four tables of an upgrade, so the same code can serve all three keys.
    // Prices and video flags can be changed through it, power and catalogue cannot. The pointers
    // lead into this object's arrays, so they must not outlive it.
    struct StatTables {
        std::array<int, combienNiveauxStat>* prices;
        std::array<bool, combienNiveauxStat>* videoStarted;
        const std::array<int, combienNiveauxStat>* power;
        const std::array<int, combienNiveauxStat>* catalogue;
    };
    // None (with a warning) for a key that is not an upgrade.
    std::optional<StatTables> statTables(const std::string& quelle);
};
