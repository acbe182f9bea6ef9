#include "play/cotillon_script.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui.h"
#include "play/camera_script.h"
#include "play/object_pooler.h"

using platform::GameObject;
using platform::Random;

namespace {
constexpr platform::Color kColour{0.92156863f, 1, 0, 1};

float screenAspect() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 9.0f / 16.0f;
}
}  // namespace

void CotillonScript::fixedUpdate() {
    if (quand * kPerStep >= kPieces) return;
    const float h = CameraScript::halfHeight();
    const float halfWidth = h * screenAspect();
    for (int i = 0; i < kPerStep; ++i) makePiece(quand * kPerStep + i, h, halfWidth);
    quand += 1;
}

void CotillonScript::makePiece(int slot, float h, float halfWidth) {
    GameObject* piece = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject("Cotillon") : nullptr;
    if (!piece) {
        platform::logWarningOnce("CotillonScript: the pool has no \"Cotillon\"");
        return;
    }
    cotillon[slot] = piece;
    piece->setActive(true);
    piece->setParent(parent ? parent : &gameObject());
    piece->transform().setLocalPosition({Random::range(-halfWidth, halfWidth), Random::range(-h, h), 1});
    vitesse[slot] = Random::range(0.01f, 0.1f);
    image[slot] = piece->getComponent<platform::Image>();
    if (image[slot]) image[slot]->setColor({kColour.r, kColour.g, kColour.b, 10 * vitesse[slot]});
}

// Every frame, on game time: each piece falls at its own speed; one below the screen starts
// again at the top, at the same x.
void CotillonScript::update() {
    const float h = CameraScript::halfHeight();
    const float dt = platform::Time::deltaTime();
    const int made = std::min(quand * kPerStep, kPieces);
    for (int i = 0; i < made; ++i) {
        GameObject* piece = cotillon[i];
        if (!piece) continue;
        platform::Vec3 p = piece->transform().localPosition();
        p.y -= vitesse[i] * dt;
        if (p.y < -h) p.y = h;
        piece->transform().setLocalPosition(p);
    }
}
