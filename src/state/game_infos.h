// The saved record: the fields of the save file, one per JSON key, in the order they are written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameInfos {
public:
    bool GDPRconsent = false;
    int giftTime = 0;
    int coins = 0;
    int bestScore = 0;
    int quellePage = 0;
    int quelCharacter = 0;
    std::vector<int> characterPrices;
    std::vector<bool> videoStartedAvatar;
    int quelleWeapon = 0;
    std::vector<int> weaponPrices;
    std::vector<bool> videoStartedWeapon;
    int quelleDeco = 2;  // written for older readers; the stage is never restored from the file
    std::vector<int> decoPrices;
    std::vector<bool> videoStartedStage;
    bool music = true;
    bool sounds = true;
    bool connectGC = true;
    std::vector<bool> achievements;
    int totalShoots = 0;
    int totalZombiesKilled = 0;
    int totalUnlocked = 0;
    int combienFleche = 0;
    int combienPartie = 0;
    bool jeuNote = false;
    std::string country = "null";
    std::vector<int> dodgeThisPrices;
    std::vector<bool> videoStartedDodgeThis;
    std::vector<int> saviorPrices;
    std::vector<bool> videoStartedSavior;
    std::vector<int> partyBeastPrices;
    std::vector<bool> videoStartedPartyBeast;
    int quandPolaHome = 0;
    float tempsAttentePolaRestartFirebase = 0;
    std::vector<int> palierStage;
    float tempsEntreInterFirebase = 0;

    // The 35 keys, in file order.
    nlohmann::ordered_json toJson() const;

    // Reads a record. A key a file from an older build lacks keeps the constructor's value and is
    // reported by has(); a value of the wrong JSON type makes the whole file unusable (none, and
    // `error` says which key).
    static std::optional<GameInfos> fromJson(const nlohmann::json& json, std::string& error);

    // Whether the key was present in the file this record was read from.
    bool has(const std::string& key) const { return keysRead_.count(key) > 0; }

private:
    std::set<std::string> keysRead_;
};
