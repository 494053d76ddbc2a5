// One physics step of 300 pads in a tray (a floor and two side walls; goal: 0.5 ms
// a step, 1.5 % of the 33 ms frame). "Dropping": the steps of the first five
// seconds after the pads are let go from random heights, turns and pushes, so
// falls, landings, bounces and tumbling are all in the mean. "Settled": steps
// after twenty seconds, when most pads lie still. The counter frame_share is the
// mean step's share of a 30-per-second frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "physics/Physics.h"
#include "platform/Random.h"
#include "support/PhysicsBody.h"

namespace {

using namespace quadrel;

constexpr double FRAME = 1.0 / 30.0;
constexpr int PADS = 300;

struct Tray {
    Physics world;
    std::vector<std::shared_ptr<PhysicsBody>> pads;

    explicit Tray(uint64_t seed) {
        world.addPlaneXZ({0, 1, 0}, {-700, 0, 4360});
        world.addPlaneYZ({1, 0, 0}, {-700, 0, 4360});
        world.addPlaneYZ({-1, 0, 0}, {700, 1400, 5350});
        platform::Random random(seed);
        for (int i = 0; i < PADS; ++i) {
            auto pad = PhysicsBody::Make({25, 25, 8}, {(random.next() - 0.5) * 1200, 50 + random.next() * 1300,
                                                       4400 + random.next() * 900});
            const glm::dvec3 axis(random.next() - 0.5, random.next() - 0.5, random.next() - 0.5);
            glm::dmat4 t = glm::rotate(glm::dmat4(1.0), random.next() * 6.283, glm::normalize(axis + 1e-9));
            t[3] = glm::dvec4(pad->box().position(), 1.0);
            pad->box().setTransform(t);
            const glm::dvec3 push = glm::dvec3(random.next() - 0.5, -0.5 * random.next(), random.next() - 0.5) * 50.0;
            const glm::dvec3 at = glm::dvec3(random.next() - 0.5, random.next() - 0.5, random.next() - 0.5) * 3.5;
            pad->energy().addBodyForce(push, at);
            world.addElement(pad);
            pads.push_back(pad);
        }
    }
};

void reportShare(benchmark::State& state, double seconds) {
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / (FRAME);
}

void BM_PhysicsStep300PadsDropping(benchmark::State& state) {
    constexpr int STEPS = 150;
    std::unique_ptr<Tray> tray;
    int step = STEPS;
    double seconds = 0;
    for (auto _ : state) {
        if (step == STEPS) {
            state.PauseTiming();
            tray = std::make_unique<Tray>(11);
            step = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        tray->world.update(FRAME);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++step;
    }
    reportShare(state, seconds);
}
BENCHMARK(BM_PhysicsStep300PadsDropping)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_PhysicsStep300PadsSettled(benchmark::State& state) {
    Tray tray(11);
    for (int i = 0; i < 600; ++i) tray.world.update(FRAME);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tray.world.update(FRAME);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportShare(state, seconds);
}
BENCHMARK(BM_PhysicsStep300PadsSettled)->Unit(benchmark::kMicrosecond);

} // namespace
