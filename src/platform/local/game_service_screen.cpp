/*
 * Builds a panel over the game from engine objects and fills it with a score table or a three by
 * three grid. The constructor measures the screen once and lays out the backdrop, title, close
 * button and an empty body; the show methods then add their objects under body_, placed from its
 * centre with bodyHeight_. They clear nothing, so a screen takes one table or one grid, with a
 * note if wanted. Once the engine has lost root_, alive() turns them into no-ops and the
 * destructor has nothing to destroy.
 */
#include "platform/local/game_service_screen.h"

#include <algorithm>
#include <ctime>

#include "platform/input.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace platform {
namespace {

// Above the game's canvases, the pop-ups and the transition overlay; under the house ad's card.
constexpr const char* kLayer = "AvantPlan1";
constexpr int kOrder = 29000;
constexpr float kPanelWidth = 0.94f;
constexpr float kTitleBand = 0.17f;  // the panel's header, where the title and the close button sit
const Color kGold{1, 0.84f, 0.24f, 1};
const Color kInk{0.14f, 0.12f, 0.13f, 1};
const Color kPale{0.86f, 0.84f, 0.95f, 1};
const Color kOwnBand{0.2f, 0.85f, 1, 0.42f};
const Color kOwnName{0.55f, 0.95f, 1, 1};

float halfHeight() {
    const int w = Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(Screen::height()) / static_cast<float>(w) : 0.889f;
}

Image& addImage(GameObject& object, Vec2 size, const std::string& picture, Color color = Color::white()) {
    object.addComponent<RectTransform>(size);
    auto& image = object.addComponent<Image>();
    if (!picture.empty()) image.setSprite(Resources::load(picture));
    image.setColor(color);
    return image;
}

}  // namespace

std::string formatServiceDate(std::int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // A time that cannot be converted gives an empty string. So does a text too long for `out`,
    // because strftime then returns 0.
    if (!localtime_r(&t, &local)) return "";
    char out[32];
    const std::size_t n = std::strftime(out, sizeof out, "%d %b %Y", &local);
    return std::string(out, n);
}

GameServiceScreen::GameServiceScreen(Engine& engine, const std::string& title, std::function<void()> onClose)
    : engine_(engine) {
    const float h = halfHeight();
    // 1080 × 1920 has h = 0.889, so 2h - 0.1 = 1.678 and the cap of 1.56 applies; a 3:4 screen has
    // h = 0.667 and gets 1.233, which leaves 0.05 free above and below.
    const float panelHeight = std::min(1.56f, 2 * h - 0.1f);
    const float top = panelHeight / 2;

    root_ = &engine.createObject(kRootName);
    engine.dontDestroyOnLoad(*root_);
    auto& canvas = root_->addComponent<Canvas>();
    canvas.setSortingLayerName(kLayer);
    canvas.setSortingOrder(kOrder);

    // A button without a click: a touch on it counts as a touch on the interface, never on the game.
    auto& backdrop = object("GameServiceBackdrop", *root_, {});
    addImage(backdrop, {4, 8}, "UI/white", {0.03f, 0.02f, 0.07f, 0.8f}).setRaycastTarget(true);
    backdrop.addComponent<Button>().setPressTint(false);

    auto& panel = object("GameServicePanel", *root_, {});
    addImage(panel, {kPanelWidth, panelHeight}, "GameService/servicePanel");

    auto& heading = text("GameServiceTitle", *root_, {-0.06f, top - kTitleBand / 2, 0}, {0.7f, 0.1f}, 84, title);
    heading.setColor(kGold);
    heading.setOutline(true, kInk, 8);

    auto& close = object(kCloseButtonName, *root_, {kPanelWidth / 2 - 0.1f, top - kTitleBand / 2, 0});
    addImage(close, {0.12f, 0.13f}, "GameService/buttonClose").setPreserveAspect(true);
    close.addComponent<Button>().addListener(std::move(onClose));

    // The 0.06 is a gap of 0.02 above the body and 0.04 below it. A panel of 1.56 gives a body
    // 1.33 high, centred at 0.78 - 0.17 - 0.02 - 0.665 = -0.075.
    bodyHeight_ = panelHeight - kTitleBand - 0.06f;
    body_ = &object("GameServiceBody", *root_, {0, top - kTitleBand - 0.02f - bodyHeight_ / 2, 0});
}

GameServiceScreen::~GameServiceScreen() {
    if (alive()) engine_.destroy(root_);
}

bool GameServiceScreen::alive() const { return root_ && engine_.isAlive(root_) && !root_->destroyed(); }

GameObject& GameServiceScreen::object(const std::string& name, GameObject& parent, Vec3 at) {
    auto& o = engine_.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

Text& GameServiceScreen::text(const std::string& name, GameObject& parent, Vec3 at, Vec2 size, float px,
                              const std::string& value) {
    auto& o = object(name, parent, at);
    o.addComponent<RectTransform>(size);
    auto& t = o.addComponent<Text>();
    t.setFontSize(px);
    t.setColor(Color::white());
    t.setOutline(true, kInk, 5);
    t.setText(value);
    return t;
}

void GameServiceScreen::showLeaderboard(const std::vector<Row>& rows) {
    if (!alive()) return;
    const float top = bodyHeight_ / 2;
    if (rows.empty()) {
        text("LeaderboardEmpty", *body_, {0, 0.1f, 0}, {0.8f, 0.3f}, 60, "No scores yet.\nPlay a match!")
            .setColor(kPale);
        return;
    }
    // Ten rows fill the panel; fewer keep the same spacing from the top.
    const float rowHeight = std::min(0.13f, bodyHeight_ / 10.5f);
    auto& header = object("LeaderboardHeader", *body_, {0, top - 0.03f, 0});
    auto heading = [&](const char* name, float x, const char* value, TextAnchor anchor) {
        auto& t = text(name, header, {x, 0, 0}, {0.3f, 0.05f}, 40, value);
        t.setColor(kPale);
        t.setAlignment(anchor);
    };
    heading("HeaderRank", -0.33f, "RANK", TextAnchor::MiddleCenter);
    heading("HeaderScore", -0.02f, "SCORE", TextAnchor::MiddleCenter);
    // The first row alone decides the kind of board, for the column title and for the rows below.
    // A shared board therefore needs a name in its first row; a later row without one shows an
    // empty cell.
    const bool shared = !rows.front().player.empty();
    heading("HeaderDate", 0.26f, shared ? "PLAYER" : "DATE", TextAnchor::MiddleCenter);
    for (std::size_t i = 0; i < rows.size() && i < 10; ++i) {
        const Row& r = rows[i];
        // With a body of 1.33, rowHeight is 1.33 / 10.5 = 0.1267, and row 0 is centred at 0.665 -
        // 0.06 - 0.063 = 0.542. Ten rows then end 1.327 under the body's top, just inside it.
        const float y = top - 0.06f - rowHeight * (static_cast<float>(i) + 0.5f);
        auto& row = object("LeaderboardRow" + std::to_string(i), *body_, {0, y, 0});
        // The player's own row takes its colour even in first place; the rows after the first
        // alternate between two faint whites.
        const Color band = r.own    ? kOwnBand
                           : i == 0 ? Color{1, 0.75f, 0.2f, 0.35f}
                                    : (i % 2 ? Color{1, 1, 1, 0.07f} : Color{1, 1, 1, 0.14f});
        const Vec2 bandSize{kPanelWidth - 0.1f, rowHeight * 0.9f};
        addImage(object("Band", row, {}), bandSize, "UI/white", band);
        if (r.own) markOwnRow(row, bandSize);
        auto& rank = text("Rank", row, {-0.33f, 0, 0}, {0.16f, rowHeight}, 64, std::to_string(r.rank));
        // Number and colour follow r.rank, not i, so a row may carry a rank other than its place
        // in the list.
        if (r.rank <= 3) rank.setColor(kGold);
        text("Score", row, {-0.02f, 0, 0}, {0.34f, rowHeight}, 72, r.score);
        text("Date", row, {0.26f, 0, 0}, {0.34f, rowHeight}, 44, shared ? r.player : formatServiceDate(r.date))
            .setColor(r.own ? kOwnName : kPale);
    }
}

// Solid bars along the band's ends, so the row reads as the player's even beside the gold first row.
void GameServiceScreen::markOwnRow(GameObject& row, Vec2 bandSize) {
    // A bar's centre lies half a bar inside the band's end: for a band 0.84 wide that is (0.84 -
    // 0.014) / 2 = 0.413, so the outer edge is flush at 0.42.
    auto& mark = object("OwnRow", row, {});
    const Vec2 bar{0.014f, bandSize.y};
    for (const float side : {-1.f, 1.f})
        addImage(object(side < 0 ? "Left" : "Right", mark, {side * (bandSize.x - bar.x) / 2, 0, 0}), bar, "UI/white",
                 kOwnName);
}

void GameServiceScreen::showNote(const std::string& note) {
    if (!alive()) return;
    text("LeaderboardNote", *body_, {0, -bodyHeight_ / 2 + 0.035f, 0}, {0.84f, 0.06f}, 36, note).setColor(kGold);
}

void GameServiceScreen::showAchievements(const std::vector<Cell>& cells) {
    if (!alive()) return;
    int unlocked = 0;
    // The comparison adds 1 or 0. The count covers the whole list, while the grid below stops at
    // nine cells.
    for (const Cell& c : cells) unlocked += c.unlockDate != 0;
    const float top = bodyHeight_ / 2;
    // The count stands clear of the header's rule, the grid clear of the count.
    text("AchievementsCount", *body_, {0, top - 0.05f, 0}, {0.8f, 0.05f}, 44,
         std::to_string(unlocked) + " OF " + std::to_string(cells.size()) + " UNLOCKED")
        .setColor(kPale);
    const float cellWidth = (kPanelWidth - 0.08f) / 3;
    constexpr float kGridTop = 0.1f;  // under the body's top
    const float cellHeight = (bodyHeight_ - kGridTop) / 3;
    const float badge = std::min(0.19f, cellHeight * 0.46f);
    for (std::size_t i = 0; i < cells.size() && i < 9; ++i) {
        const Cell& c = cells[i];
        const bool open = c.unlockDate != 0;
        // The position comes from i, left to right and then down: i = 5 is column 2, row 1, so x
        // is one cellWidth to the right and y one and a half cells under the grid's top. The
        // object's name and the badge use c.index, so the picture stays with its achievement
        // whatever the order of the list.
        const float x = (static_cast<float>(i % 3) - 1) * cellWidth;
        const float y = top - kGridTop - cellHeight * (static_cast<float>(i / 3) + 0.5f);
        auto& cell = object("Achievement" + std::to_string(c.index), *body_, {x, y, 0});
        addImage(object("Tile", cell, {}), {cellWidth - 0.015f, cellHeight - 0.015f}, "UI/white",
                 open ? Color{1, 0.8f, 0.3f, 0.22f} : Color{1, 1, 1, 0.08f});
        const float badgeY = cellHeight / 2 - 0.02f - badge / 2;
        addImage(object("Badge", cell, {0, badgeY, 0}), {badge, badge},
                 open ? "GameService/achievement" + std::to_string(c.index) : "GameService/achievementLocked")
            .setPreserveAspect(true);
        // `line` walks down from the badge's lower edge: the title is centred 0.025 under it and
        // the description 0.06 further down. The unlock date is placed from the cell's foot
        // instead, so it does not move with them.
        float line = badgeY - badge / 2 - 0.025f;
        auto& title = text("Title", cell, {0, line, 0}, {cellWidth - 0.02f, 0.04f}, 34, c.title);
        title.setColor(open ? kGold : kPale);
        line -= 0.05f;
        auto& about = text("Description", cell, {0, line - 0.01f, 0}, {cellWidth - 0.03f, 0.07f}, 27, c.description);
        about.setWrap(true);
        about.setOutline(true, kInk, 3);
        // A locked cell has date 0, which would otherwise print as a day around the start of 1970.
        if (open) {
            text("Unlocked", cell, {0, -cellHeight / 2 + 0.03f, 0}, {cellWidth - 0.02f, 0.035f}, 26,
                 formatServiceDate(c.unlockDate))
                .setColor(kPale);
        }
    }
}

}  // namespace platform
