/*
 * gere() chooses between a buy button with the next level's price and the play button, and keeps
 * the choice in ancienneAction. That field also guards the banner's look: the red one is painted
 * on a change to play, and the title saved by awake() returns on a change back to buying.
 */
#include "menu/bandeau_infos_stats_script.h"

#include "menu/buttons_buy_stats_script.h"
#include "menu/stats_script.h"
#include "platform/ui.h"
#include "state/variables.h"

namespace {

std::string selectedStat() { return StatsScript::instance ? StatsScript::instance->getQuelleStat() : std::string(); }

}  // namespace

void BandeauInfosStatsScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    if (!text && !gameObject().children().empty())
        text = gameObject().children().front()->getComponent<platform::Text>();
    // Taken before changement() can paint over them.
    if (image) titleBanner_ = image->color();
    if (text) {
        titleColour_ = text->color();
        title_ = text->text();
    }
}

// "FULL" belongs to the ability that is full: another one's buy button brings the title back.
void BandeauInfosStatsScript::restoreTitle() {
    if (ancienneAction != kPlayShown) return;
    if (image) image->setColor(titleBanner_);
    if (text) {
        text->setColor(titleColour_);
        text->setText(title_);
    }
}

void BandeauInfosStatsScript::gere() {
    const std::string quelle = selectedStat();
    auto* vars = Variables::instance;
    if (!quelle.empty() && vars && vars->getStatLevel(quelle) != Variables::combienNiveauxStat) {
        // Must run before ancienneAction is overwritten, because it acts only when the last choice
        // was play.
        restoreTitle();
        ancienneAction = kBuyShown;
        const int price = vars->getStatPrice(quelle);
        if (!buttonsBuyStatsScript) return;
        // The price itself picks the currency: below kFirstCoinPrice it is a number of videos.
        if (price >= Variables::kFirstCoinPrice) buttonsBuyStatsScript->activeButtonCoins(price);
        else buttonsBuyStatsScript->activeButtonVideos(price);
        return;
    }
    if (ancienneAction == kPlayShown) return;
    ancienneAction = kPlayShown;
    if (buttonsBuyStatsScript) buttonsBuyStatsScript->activeButtonPlay();
    changement();
}

void BandeauInfosStatsScript::changement() {
    if (image) image->setColor({1, 0, 0, 1});
    if (text) {
        text->setColor({1, 235 / 255.0f, 0, 1});
        // With no ability selected the play button shows too, under this other caption.
        text->setText(selectedStat().empty() ? "UPGRADES" : "FULL");
    }
}
