#include "scenes/game_over_rows.h"

#include <algorithm>

#include "play/bandeau_script.h"

namespace scenes {
namespace {

constexpr float kBackboardTop = 0.375f;   // the hoop's backboard reaches this high
constexpr float kCoinCounterDrop = 0.12f; // the coin counter fills the top of the screen this far
constexpr float kEdgeMargin = 0.03f;
constexpr float kUnderPlaque = 0.02f;

}  // namespace

GameOverRows gameOverRows(float h) {
    GameOverRows r{};
    r.bannerScale = BandeauScript::scaleFor(2 * h);
    const float half = kBannerHalfHeight * r.bannerScale;
    // Above the backboard where there is room; never under the coin counter.
    const float aboveBoard = kBackboardTop + half + 0.01f;
    const float underCounter = h - kCoinCounterDrop - half;
    r.bannerY = std::min(underCounter, aboveBoard + 0.1f);
    r.plaqueBottom = r.bannerY + kPlaqueBottom * r.bannerScale;
    r.photoY = r.plaqueBottom + 0.12f;

    // The card's padding and the gaps between rows close up when the screen is short.
    const float fixed = kRestartHeight + kScreensHeight + kServiceHeight;
    const float top = r.plaqueBottom - kUnderPlaque;
    const float space = top - (-h + kEdgeMargin);
    constexpr float kPad = 0.04f, kGap = 0.045f;
    const float fill = std::clamp((space - fixed) / (2 * kPad + 2 * kGap), 0.3f, 1.4f);
    const float pad = kPad * fill, gap = kGap * fill;
    const float stack = fixed + 2 * pad + 2 * gap;
    // Spare height goes partly above the card, so the block sits a little lower on tall screens.
    r.cardTop = top - std::max(0.0f, space - stack) * 0.35f;
    r.restartRow = r.cardTop - pad - kRestartHeight / 2;
    r.screensRow = r.restartRow - kRestartHeight / 2 - gap - kScreensHeight / 2;
    r.serviceRow = r.screensRow - kScreensHeight / 2 - gap - kServiceHeight / 2;
    r.cardBottom = r.serviceRow - kServiceHeight / 2 - pad;
    r.besideRestartX = -(kCardWidth + kRestartWidth) / 4;
    return r;
}

}  // namespace scenes
