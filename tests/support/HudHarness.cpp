#include "support/HudHarness.h"

#include "TraceSink.h"
#include "game/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"

#include <algorithm>

namespace quadrel {

HudHarness::HudHarness() {
    TraceSink::Register([this](const std::string& msg) { log.push_back(msg); });
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
    Settings::Init({});
    SoundLoader::SetAudio(&audio);
    Sounds::Init();
    Tween::SetClock(&clock);
    Tween::Attach(enterFrame, [this] { return _deactivated; });
    root->setId("stage");
    root->setSize(STAGE_WIDTH, STAGE_HEIGHT);
}

HudHarness::~HudHarness() {
    Tween::Reset();
    Tween::Detach(enterFrame);
    Tween::SetClock(nullptr);
    Sounds::Reset();
    Settings::Reset();
    SoundLoader::SetAudio(nullptr);
    TraceSink::Unregister();
}

void HudHarness::frame(double ms) {
    clock.advance(ms);
    timers.update();
    enterFrame.emit();
}

void HudHarness::run(double ms, double step) {
    for (double t = 0; t < ms - 1e-9; t += step) frame(std::min(step, ms - t));
}

void HudHarness::render() { recorder.render(*root, STAGE_WIDTH, STAGE_HEIGHT); }

} // namespace quadrel
