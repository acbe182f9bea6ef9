// Marks the start screen's texts that a translation would replace; the game ships in English only,
// so there is nothing for it to do.
#pragma once

#include "platform/engine.h"

class LanguesScript : public platform::Behaviour {};
