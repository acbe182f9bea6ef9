#include "play/cotillon_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/input.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/camera_script.h"
#include "play/object_pooler.h"

using platform::GameObject;
using platform::Random;

namespace {
constexpr platform::Color kColour{0.92156863f, 1, 0, 1};
constexpr float kPieceScale = 1.5f;  // the pictures are drawn small; shown half as big again

// A well-mixed number from a slot and a salt (the pieces' looks stay off the random sequence).
std::uint32_t mix(int slot, std::uint32_t salt) {
    std::uint32_t x = static_cast<std::uint32_t>(slot) * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

float unit(int slot, std::uint32_t salt) { return static_cast<float>(mix(slot, salt) & 0xFFFFFF) / 16777216.0f; }

float screenAspect() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 9.0f / 16.0f;
}
}  // namespace

CotillonScript::Tumble CotillonScript::tumbleOf(int slot) {
    const float direction = unit(slot, 3) < 0.5f ? -1.0f : 1.0f;
    return {unit(slot, 1) * 360, direction * (90 + unit(slot, 2) * 270), unit(slot, 4) * 6.2831853f,
            2.5f + unit(slot, 5) * 5};
}

int CotillonScript::lookOf(int slot, int count) {
    return count > 0 ? static_cast<int>(mix(slot, 6) % static_cast<std::uint32_t>(count)) : 0;
}

void CotillonScript::awake() {
    for (auto& [name, sprite] : platform::Resources::loadAll("Cotillon/")) looks_.push_back(sprite);
    if (looks_.empty()) platform::logWarningOnce("CotillonScript: no pictures in \"Cotillon/\"; plain pieces");
}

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
    if (image[slot]) {
        image[slot]->setColor({kColour.r, kColour.g, kColour.b, 10 * vitesse[slot]});
        if (!looks_.empty()) {
            image[slot]->setSprite(looks_[static_cast<std::size_t>(lookOf(slot, static_cast<int>(looks_.size())))]);
            image[slot]->rectTransform().setSizeDelta(image[slot]->sprite().size() * kPieceScale);
        }
    }
    age_[slot] = 0;
    tumble(slot, *piece, 0);
}

// Spins in its plane and flips about its long side (the x scale swinging through 0), so a
// piece flashes its face and edge as real paper does.
void CotillonScript::tumble(int slot, GameObject& piece, float dt) {
    age_[slot] += dt;
    const Tumble t = tumbleOf(slot);
    piece.transform().setLocalRotation(std::fmod(t.angle + t.spin * age_[slot], 360.0f));
    const float flip = std::cos(t.phase + t.flipRate * age_[slot]);
    piece.transform().setLocalScale({std::abs(flip) < 0.15f ? std::copysign(0.15f, flip) : flip, 1, 1});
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
        tumble(i, *piece, dt);
    }
}
