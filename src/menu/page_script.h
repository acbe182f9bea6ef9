// One page of the carousel: its cards are active only while the page is within one unit of the
// centre, so pages off screen cost nothing.
#pragma once

#include "platform/engine.h"

class PageScript : public platform::Behaviour {
public:
    bool visible = true;

    void update() override;

private:
    void showChildren(bool show);
};
