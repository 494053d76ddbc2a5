// One frame's sweep of 10,000 running tweens (goal: under 1 ms).
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "platform/Clock.h"
#include "view/GameScreen.h"
#include "tween/ITweenTarget.h"
#include "tween/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace quadrel;

// A tween target with two properties; any name other than "x" reads and writes y.
class Dot : public ITweenTarget {
public:
    double getProperty(std::string_view name) const override { return name == "x" ? x : y; }
    void setProperty(std::string_view name, double value) override { (name == "x" ? x : y) = value; }
    double x = 0, y = 0;
};

void BM_TweenSweep(benchmark::State& state) {
    platform::ManualClock clock;
    Quadrel app{WorldServices()};
    GameScreen screen;
    screen.setQuadrel(&app);
    Quadrel3D view;
    view.setup().setGameScreen(&screen);
    Tween::Reset();
    // The tween clock is static state pointing at a local, which is why it is set back to null
    // before this function returns.
    Tween::SetClock(&clock);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Dot>> dots;
    for (int i = 0; i < count; ++i) {
        dots.push_back(std::make_shared<Dot>());
        // A single pass of 1000 would be over after 31 advances of 33 (1023), so the tweens are
        // set to repeat to keep the load the same however many iterations run.
        Tween::to(dots.back(), 1000, TweenProperties().set("x", 100).set("y", -50).set("repeat", -1).set("yoyo", true));
    }
    for (auto _ : state) {
        clock.advance(33);
        // The sweep is driven by this signal, not by a direct call to Tween.
        view.enterFrame.emit();
        benchmark::DoNotOptimize(dots.front()->x);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Tween::Reset();
    Tween::SetClock(nullptr);
}
BENCHMARK(BM_TweenSweep)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
