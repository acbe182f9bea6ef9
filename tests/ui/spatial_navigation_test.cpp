#include "platform/spatial_navigation.h"

#include <gtest/gtest.h>

namespace {

using platform::Direction;
using platform::Rect;
using platform::SpatialNavigation;

// A screen like a game-over panel: a wide button on top, a row of three under it, one small button
// low on the left (screen pixels, y up).
const std::vector<Rect> kPanel = {
    {340, 1200, 400, 160},  // 0 wide, top centre
    {140, 900, 200, 200},   // 1 row, left
    {440, 900, 200, 200},   // 2 row, middle
    {740, 900, 200, 200},   // 3 row, right
    {60, 300, 150, 150},    // 4 low left
};

struct Move {
    const char* name;
    std::size_t from;
    Direction direction;
    std::optional<std::size_t> to;
};

class SpatialNavigationMoves : public ::testing::TestWithParam<Move> {};

TEST_P(SpatialNavigationMoves, GoToTheNearestButtonThatWay) {
    const Move& m = GetParam();
    EXPECT_EQ(SpatialNavigation::nearest(kPanel[m.from], m.direction, kPanel), m.to) << m.name;
}

INSTANTIATE_TEST_SUITE_P(
    Panel, SpatialNavigationMoves,
    ::testing::Values(Move{"along the row", 1, Direction::Right, 2}, Move{"along the row back", 3, Direction::Left, 2},
                      Move{"down from the wide button: the one straight under it", 0, Direction::Down, 2},
                      Move{"up from the row's side to the wide button", 3, Direction::Up, 0},
                      Move{"up from the middle", 2, Direction::Up, 0},
                      Move{"down from the row to the low button", 1, Direction::Down, 4},
                      Move{"down from the row's far side still finds it", 3, Direction::Down, 4},
                      Move{"nothing beyond the right edge", 3, Direction::Right, std::nullopt},
                      Move{"nothing above the top", 0, Direction::Up, std::nullopt},
                      Move{"nothing under the lowest", 4, Direction::Down, std::nullopt},
                      Move{"right from the low button: into the row above, the nearest", 4, Direction::Right, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SpatialNavigationTest, TheSameRowBeatsANearerButtonOffToTheSide) {
    const std::vector<Rect> rects = {{0, 0, 100, 100}, {700, 0, 100, 100}, {200, 260, 100, 100}};
    EXPECT_EQ(SpatialNavigation::nearest(rects[0], Direction::Right, rects), 1u);
}

TEST(SpatialNavigationTest, ButtonsSideBySideAreNotAboveEachOther) {
    // Two buttons of one row, one a few pixels higher: up or down from either finds nothing.
    const std::vector<Rect> rects = {{0, 0, 100, 100}, {150, 12, 100, 100}};
    EXPECT_EQ(SpatialNavigation::nearest(rects[0], Direction::Up, rects), std::nullopt);
    EXPECT_EQ(SpatialNavigation::nearest(rects[1], Direction::Down, rects), std::nullopt);
}

TEST(SpatialNavigationTest, TheFirstFocusGoesToTheButtonNearestThePoint) {
    EXPECT_EQ(SpatialNavigation::closestTo({540, 960}, kPanel), 2u);
    EXPECT_EQ(SpatialNavigation::closestTo({0, 0}, kPanel), 4u);
    EXPECT_EQ(SpatialNavigation::closestTo({0, 0}, {}), std::nullopt);
}

}  // namespace
