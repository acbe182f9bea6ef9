// Tells the player when progress cannot be kept (no data folder, a read-only one, a full disk):
// after any failed save a banner shows for a few seconds, and again after the next failure.
#pragma once

#include "platform/engine.h"

class SaveNoticeScript : public platform::Behaviour {
public:
    static SaveNoticeScript* instance;
    static constexpr const char* kText = "Progress is not being saved";
    static constexpr float kShowSeconds = 4;

    platform::GameObject* banner = nullptr;  // shown while the notice is up

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    long failuresSeen_ = 0;
    float hideAt_ = -1;
};
