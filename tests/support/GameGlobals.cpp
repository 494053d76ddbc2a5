/*
 * Points the process-wide stores, settings, sounds and tweens at one test's clock and audio, and
 * detaches them in the destructor. The memory store comes first, so the settings text is never
 * written to a real one.
 */
#include "support/GameGlobals.h"

#include "core/TraceSink.h"
#include "stores/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/Clock.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "support/RecordingAudio.h"
#include "tween/Tween.h"

namespace quadrel {

GameGlobals::GameGlobals(platform::ManualClock& clock, platform::RecordingAudio& audio, ErrorSink errors)
    : _sink(bool(errors)) {
    // _sink was set before this move, and tells the destructor whether to unregister.
    if (errors) TraceSink::Register(std::move(errors));
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
    Settings::Init({});
    SoundLoader::SetAudio(&audio);
    Sounds::UseSettings(Settings::Instance());
    Sounds::Init();
    Tween::SetClock(&clock);
}

GameGlobals::~GameGlobals() {
    Tween::Reset();
    Tween::SetClock(nullptr);
    Sounds::Reset();
    Settings::Reset();
    SoundLoader::SetAudio(nullptr);
    if (_sink) TraceSink::Unregister();
}

} // namespace quadrel
