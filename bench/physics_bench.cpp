// The physics layer's cost over bare Box2D: 600 bodies of the match (heads, blood drops, walkers,
// coins) stepped for 600 fixed steps, once through our components and module, once straight on
// a b2World holding the same bodies. The goal is a ratio of at most 1.3.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace {

using namespace platform;

constexpr int kSteps = 600;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kGravity = -2.6f;    // world units / s², about what sends a head into the hoop
constexpr float kMetres = 10.0f;     // the backend's scale, repeated here for the bare world

// Collision layers as a match scene sets them: the walkers only carry the game's taps, so
// nothing flying bumps into them (a head starts inside its zombie).
enum Layer { kScenery = 0, kWalkers = 1, kFlying = 2 };

struct BodySpec {
    BodyType type;
    int layer;
    bool circle;
    Vec2 size;  // circle: radius in x
    Vec2 position, velocity;
    float spin;  // degrees / s
};

struct StaticSpec {
    Vec2 position, size;
    bool trigger;
};

const std::vector<StaticSpec> kStatics = {
    {{0, -0.45f}, {1.2f, 0.1f}, false},  // floor; what the walkers push off it falls away, as in a match
    {{0, -0.38f}, {1.2f, 0.04f}, true},    // the blood's ground trigger
    {{-0.35f, 0.25f}, {0.1f, 0.05f}, true},  // the hoop's basket area
};

// The same 600 bodies for both runs, drawn once from a fixed seed, spread over the field the
// way a busy match has them: heads in flight, drops sprayed, walkers on their lines, coins up.
const std::vector<BodySpec>& bodies() {
    static const std::vector<BodySpec> specs = [] {
        Random::seed(42);
        auto somewhere = [] { return Vec2{Random::range(-0.45f, 0.45f), Random::range(-0.3f, 0.9f)}; };
        std::vector<BodySpec> out;
        for (int i = 0; i < 150; ++i) {  // heads
            const float k = Random::range(-0.3f, 0.3f);
            out.push_back({BodyType::Dynamic, kFlying, true, {0.025f, 0}, somewhere(), {-0.6f - k, 1.575f - k},
                           Random::range(-120.0f, 120.0f)});
        }
        for (int i = 0; i < 300; ++i)  // blood drops
            out.push_back({BodyType::Dynamic, kFlying, false, {0.012f, 0.012f}, somewhere(),
                           {Random::range(-0.6f, 0.1f), Random::range(0.2f, 1.1f)}, Random::range(15.0f, 90.0f)});
        for (int i = 0; i < 100; ++i)  // walkers, five lines of twenty
            out.push_back({BodyType::Kinematic, kWalkers, false, {0.08f, 0.2f},
                           {-0.7f + 0.09f * static_cast<float>(i % 20), -0.177f + 0.25f * static_cast<float>(i / 20)},
                           {0.4784f, 0}, 0});
        for (int i = 0; i < 50; ++i)  // coins
            out.push_back({BodyType::Dynamic, kFlying, true, {0.02f, 0}, somewhere(), {0, 1.2f}, 0});
        return out;
    }();
    return specs;
}

// ---- through our layer ----

struct LayerScene {
    Engine engine;
    std::unique_ptr<EngineModule> physics;
    LayerScene() {
        Time::setFixedDeltaTime(kStep);
        Physics2D::setGravity({0, kGravity});
        Physics2D::ignoreLayerCollision(kWalkers, kFlying);
        physics = createPhysicsModule(engine);
        engine.addModule(physics.get());
        for (const StaticSpec& s : kStatics) {
            GameObject& o = engine.createObject("static");
            o.transform().setPosition(s.position);
            o.addComponent<BoxCollider2D>(s.size).setIsTrigger(s.trigger);
        }
        for (const BodySpec& b : bodies()) {
            GameObject& o = engine.createObject("body");
            o.transform().setPosition(b.position);
            auto& rb = o.addComponent<Rigidbody2D>(b.type);
            rb.setVelocity(b.velocity);
            rb.setAngularVelocity(b.spin);
            Collider2D* c = nullptr;
            if (b.circle)
                c = &o.addComponent<CircleCollider2D>(b.size.x);
            else
                c = &o.addComponent<BoxCollider2D>(b.size);
            c->setLayer(b.layer);
        }
    }
    // Where the bodies ended, to show both runs simulated the same thing.
    double meanHeight() {
        double sum = 0;
        for (GameObject* o : engine.roots())
            if (o->getComponent<Rigidbody2D>()) sum += o->transform().position().y;
        return sum / static_cast<double>(bodies().size());
    }
    ~LayerScene() {
        engine.destroyAll();
        engine.removeModule(physics.get());
    }
};

void BM_OurLayer600Bodies(benchmark::State& state) {
    setLogQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<LayerScene>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->engine.frame(kStep);
        state.PauseTiming();
        state.counters["mean_y"] = scene->meanHeight();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OurLayer600Bodies)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- bare Box2D ----

b2Vec2 metres(Vec2 v) { return {v.x * kMetres, v.y * kMetres}; }

// Built in the order the module builds its world (its anchor body, the bodies, then each
// collider's fixtures), with the same half-step start to the velocities, so both runs compute
// the same simulation and the difference is the layer's cost alone.
struct BareScene {
    b2World world{b2Vec2(0, kGravity * kMetres)};
    std::vector<b2Body*> moving;
    double meanHeight() const {
        double sum = 0;
        for (b2Body* b : moving) sum += b->GetPosition().y / kMetres;
        return sum / static_cast<double>(moving.size());
    }
    BareScene() {
        b2BodyDef anchor;
        world.CreateBody(&anchor);
        for (const BodySpec& b : bodies()) {
            b2BodyDef def;
            def.type = b.type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
            def.position = metres(b.position);
            def.angularDamping = 0.05f;
            moving.push_back(world.CreateBody(&def));
        }
        for (const StaticSpec& s : kStatics) {
            b2BodyDef def;
            def.position = metres(s.position);
            b2PolygonShape box;
            box.SetAsBox(s.size.x * 0.5f * kMetres, s.size.y * 0.5f * kMetres);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            fd.density = 1;
            fd.isSensor = s.trigger;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        for (std::size_t i = 0; i < bodies().size(); ++i) {
            const BodySpec& b = bodies()[i];
            b2Body* body = moving[i];
            b2CircleShape circle;
            b2PolygonShape box;
            b2FixtureDef fd;
            fd.density = 1;
            fd.friction = 0.4f;
            fd.filter.categoryBits = static_cast<uint16>(1u << b.layer);
            fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~(1u << (b.layer == kWalkers ? kFlying : kWalkers)));
            if (b.circle) {
                circle.m_radius = b.size.x * kMetres;
                fd.shape = &circle;
            } else {
                const float hx = b.size.x * 0.5f * kMetres, hy = b.size.y * 0.5f * kMetres;
                const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
                box.Set(corners, 4);
                fd.shape = &box;
            }
            body->CreateFixture(&fd);
        }
        for (std::size_t i = 0; i < bodies().size(); ++i) {
            const BodySpec& b = bodies()[i];
            b2Body* body = moving[i];
            b2Vec2 v = metres(b.velocity);
            if (b.type == BodyType::Dynamic) {  // mass 1, as the layer gives every body
                b2MassData data;
                body->ResetMassData();
                body->GetMassData(&data);
                data.I *= 1 / data.mass;
                data.mass = 1;
                body->SetMassData(&data);
                v -= (0.5f * kStep) * world.GetGravity();
            }
            body->SetLinearVelocity(v);
            body->SetAwake(true);
            body->SetAngularVelocity(b.spin * kDegToRad);
        }
    }
};

void BM_BareBox2d600Bodies(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->world.Step(kStep, 8, 3);
        state.PauseTiming();
        state.counters["mean_y"] = scene->meanHeight();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareBox2d600Bodies)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then the ratio of the two runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the mean stands for the run; otherwise the single run does.
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                cpuTime[name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !means.count(name))
                cpuTime[name] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean") means.insert(name);
        }
    }
    std::map<std::string, double> cpuTime;
    std::set<std::string> means;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double layer = 0, bare = 0;
    for (auto& [name, t] : reporter.cpuTime) {
        if (name.rfind("BM_OurLayer", 0) == 0) layer = t;
        if (name.rfind("BM_BareBox2d", 0) == 0) bare = t;
    }
    if (layer > 0 && bare > 0) std::printf("layer / bare Box2D = %.3f (goal <= 1.3)\n", layer / bare);
    benchmark::Shutdown();
    return 0;
}
