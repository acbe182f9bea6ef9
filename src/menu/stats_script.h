// The upgrades screen's controller: three abilities raised level by level with coins or rewarded
// videos, the card texts, the purchase feedback, the free-coins counter of development builds, and
// the way back (button or back key).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace platform {
class Text;
}

class BandeauInfosStatsScript;
class CameraStatsScript;
class NeedCoinsScript;
class ValidationScript;
class VideoMoinsScript;

class StatsScript : public platform::Behaviour {
public:
    static StatsScript* instance;
    static constexpr int kRewardCode = 5000;

    std::string quelleStat;  // the selected ability ("dodgeThis", "savior", "partyBeast"), or none

    // Wired in the scene.
    ValidationScript* validationScript = nullptr;
    CameraStatsScript* cam = nullptr;
    NeedCoinsScript* needCoinsScript = nullptr;
    BandeauInfosStatsScript* bandeauInfosStatsScript = nullptr;
    VideoMoinsScript* videoMoinsScript = nullptr;
    platform::Text* textDodgeThis = nullptr;
    platform::Text* textSavior = nullptr;
    platform::Text* textPartyBeast = nullptr;

    // Registers the controller, repairs unsound saved levels and writes the three card texts.
    void awake() override;
    void update() override;
    void onDestroy() override;

    void clickStat(const std::string& quelle);
    void buttonBuyCoinsClicked();
    void buttonBuyVideosClicked();
    void clickQuit();
    // Development builds only: 100 free coins.
    void clickCoins();
    const std::string& getQuelleStat() const { return quelleStat; }
    // A video for reward code 5000 was watched to the end: one video off the selected ability's
    // next level.
    void validationVideoStat();

    // The card text of the ability in quelleStat: what its next level gives, or at the last level
    // what it gives now.
    void gereText();
    nlohmann::ordered_json dumpState() const;

private:
    void popUp();
    // A buy button takes one purchase at a time: none while several fingers touch or while the
    // last purchase's flash is still fading.
    bool canBuy() const;
    void refresh();
    platform::Text* textOf(const std::string& quelle) const;
};
