// The local game service's description of this game's nine achievements, in the order of the
// achievement ids of the build settings: the title and the line its screens show.
#pragma once

#include <array>

namespace platform {

struct AchievementDescription {
    const char* title;
    const char* description;
};

inline constexpr std::array<AchievementDescription, 9> kAchievementCatalogue{{
    {"WARMED UP", "Score 100 in one match"},
    {"ON FIRE", "Score 300 in one match"},
    {"UNSTOPPABLE", "Score 600 in one match"},
    {"SHARPSHOOTER", "Sink 100 heads in all"},
    {"HOOP DREAMS", "Sink 300 heads in all"},
    {"HALL OF FAME", "Sink 900 heads in all"},
    {"ZOMBIE HUNTER", "Behead 100 zombies"},
    {"HORDE BREAKER", "Behead 300 zombies"},
    {"APOCALYPSE", "Behead 900 zombies"},
}};

}  // namespace platform
