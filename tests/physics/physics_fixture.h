// An engine with the physics module, 60 fixed steps a second, and helpers to lay out bodies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace physics_test {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::setFixedDeltaTime(kStep);
        Physics2D::setGravity({0, -9.81f});
        // Layer pairs and gravity are static settings, so a test that changed them would otherwise
        // affect the ones run after it in the same process.
        for (int a = 0; a < Physics2D::layerCount; ++a)
            for (int b = 0; b < Physics2D::layerCount; ++b) Physics2D::ignoreLayerCollision(a, b, false);
        physics = createPhysicsModule(engine);
        engine.addModule(physics.get());
    }
    void TearDown() override {
        // Objects go first, while the module is still registered. The module then leaves the
        // engine before it is freed, because the engine was given a plain pointer to it.
        engine.destroyAll();
        engine.removeModule(physics.get());
        physics.reset();
        EngineFixture::TearDown();
    }

    // Radius is in the object's local units, so a later scale changes the real size. Tests that
    // read exact positions after a step rely on the default dynamic type.
    GameObject& ball(const std::string& name, Vec2 at, float radius = 0.025f, BodyType type = BodyType::Dynamic) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<Rigidbody2D>(type);
        o.addComponent<CircleCollider2D>(radius);
        return o;
    }
    // A static box (a collider with no body).
    GameObject& box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider2D>(size).setIsTrigger(trigger);
        return o;
    }
    // Drops the depth, which the 2D expectations do not use.
    static Vec2 at(GameObject& o) { return o.transform().position().xy(); }

    // Owned here; TearDown must unregister it before releasing it.
    std::unique_ptr<EngineModule> physics;
};

// Writes down every callback it hears, with the other object's name.
class ContactLog : public Behaviour {
public:
    // Holds the fixedUpdate marks as well as the contacts, so a test can tell on which side of a
    // fixedUpdate a callback came.
    std::vector<std::string> events;
    // Copies of what was reported. The other pointer inside is usable only while that object
    // lives.
    std::vector<Collision> collisions;
    std::vector<Vec2> positionsAtCall;  // this object's position when each callback came
    std::vector<std::string>* sink = nullptr;  // outlives the object: "<object>: <event>"
    void fixedUpdate() override { events.push_back("fixedUpdate"); }
    void onTriggerEnter(GameObject& other) override { note("enter " + other.name()); }
    void onTriggerExit(GameObject& other) override { note("exit " + other.name()); }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        note("collide " + c.other->name());
    }
    // Filters out the fixedUpdate marks. The entries left line up index for index with
    // positionsAtCall, which events does not.
    std::vector<std::string> contacts() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e != "fixedUpdate") out.push_back(e);
        return out;
    }

private:
    void note(std::string e) {
        // The sink has to be written first, since the next statement moves the text away.
        if (sink) sink->push_back(gameObject().name() + ": " + e);
        events.push_back(std::move(e));
        positionsAtCall.push_back(transform().position().xy());
    }
};

}  // namespace physics_test
