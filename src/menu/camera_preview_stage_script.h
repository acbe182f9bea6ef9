// The stage preview's own camera frames as much as the main camera does.
#pragma once

#include "platform/engine.h"

class CameraPreviewStageScript : public platform::Behaviour {
public:
    void awake() override;
};
