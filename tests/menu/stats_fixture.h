// The upgrades screen as the game lays it out, with helpers to select an ability, press its buy
// buttons and read the cards, the button strip and the banner.
#pragma once

#include <string>

#include "menu/bandeau_infos_stats_script.h"
#include "menu/buttons_buy_stats_script.h"
#include "menu/camera_stats_script.h"
#include "menu/need_coins_script.h"
#include "menu/stats_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "platform/animation.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace testing_support {

class StatsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadScene("StatsScene");
    }

    // Loads the screen again, as a player coming back to it would (the state object stays).
    void reopen() { loadScene("StatsScene"); }

    StatsScript& stats() { return *StatsScript::instance; }
    Variables& vars() { return *Variables::instance; }
    ButtonsBuyStatsScript& strip() { return *stats().bandeauInfosStatsScript->buttonsBuyStatsScript; }

    // A press on a button of the screen, by its object's name, taken on the next frame.
    void press(const std::string& name) {
        ASSERT_TRUE(platform::EventSystem::queueClick(name)) << name;
        step();
    }

    std::string cardText(const std::string& stat) {
        platform::Text* t = stat == "dodgeThis" ? stats().textDodgeThis
                            : stat == "savior"  ? stats().textSavior
                                                : stats().textPartyBeast;
        return t->text();
    }
    bool shown(platform::GameObject* button) { return button && button->activeInHierarchy(); }
    std::string number(platform::GameObject* button) {
        return button->children().front()->getComponent<platform::Text>()->text();
    }
    std::string banner() { return stats().bandeauInfosStatsScript->text->text(); }
    int level(const std::string& stat) { return vars().getStatLevel(stat); }
    static int count(const std::string& event) { return static_cast<int>(platform::Trace::recorded(event).size()); }
    static int sounds(const std::string& key) {
        int n = 0;
        for (const auto& e : platform::Trace::recorded("sound")) n += e.value("key", "") == key;
        return n;
    }
};

}  // namespace testing_support
