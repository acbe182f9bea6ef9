// Where the game-over panel's pieces go on a screen of a given shape: the banner with its score
// plaque at the top, clear of the coin counter and of the hoop's backboard; under it one card that
// the rows of buttons stand on, hiding the walkers' lane behind them; the rows spread out on tall
// screens and close up on short ones.
#pragma once

namespace scenes {

struct GameOverRows {
    float bannerY;       // centre of the "GAME OVER" ribbon
    float bannerScale;   // the banner's full scale on this screen (it grows to it)
    float plaqueBottom;  // lower edge of the score plaque
    float cardTop, cardBottom;
    float restartRow;    // double coins and restart; the continue button
    float screensRow;    // quit, the other screens' buttons and share; the decline button
    float serviceRow;    // leaderboard, achievements and screenshot
    float photoY;        // the run's photo, beside the plaque
    float besideRestartX;  // middle of the room left of the centred restart button
};

// In the banner's own units, before its scale.
inline constexpr float kBannerWidth = 0.7f;
inline constexpr float kBannerHalfHeight = 0.091f;  // the 1000 × 260 ribbon at kBannerWidth
inline constexpr float kPlaqueWidth = 0.34f;
inline constexpr float kPlaqueTop = -0.075f, kPlaqueBottom = -0.32f;
inline constexpr float kScoreY = -0.155f, kBestY = -0.27f;

// Button sizes and spacing of the rows (world units).
inline constexpr float kRestartHeight = 0.25f;   // the restart button, the tallest of its row
inline constexpr float kScreensHeight = 0.2f;    // room for the share button's pulse
inline constexpr float kServiceHeight = 0.145f;
inline constexpr float kScreensButton = 0.14f, kScreensStep = 0.18f;
inline constexpr float kServiceButton = 0.13f, kServiceStep = 0.18f;
inline constexpr float kCardWidth = 0.94f;
inline constexpr float kRestartWidth = 0.22f;

// `h` is half the screen's height in world units (the screen is one unit wide).
GameOverRows gameOverRows(float h);

}  // namespace scenes
