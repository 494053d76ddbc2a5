/*
 * Answers the game's questions about device, system and window from the stage and device that Init
 * stores in the current world's state. Before Init, and after Reset, queries return false or empty
 * values and actions do nothing, except that ResizeOnInit answers true. OnCreate connects the key
 * handler and, on recognised tablets, starts a timer that turns the stage to follow the device.
 * Both objects are held as plain pointers and not owned.
 */
#include "services/Native.h"

#include "core/Analytics.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "tween/Tween.h"
#include "platform/World.h"

#include <algorithm>

namespace quadrel {

struct Native::State {
    platform::Stage* stage = nullptr;
    INativeDevice* device = nullptr;
    // Empty until IsAmazon first needs the model, then kept until Reset.
    std::optional<std::string> model{};
    // The orientation seen at the last poll; empty means none yet, so the first poll always goes
    // on to act.
    std::optional<DeviceOrientation> lastOrientation{};
    uint32_t orientationTimer = 0;
};

Native::State& Native::state() { return platform::World::Get<State>(); }

void Native::Init(platform::Stage& stage, INativeDevice& device) {
    state().stage = &stage;
    state().device = &device;
}

void Native::Reset() {
    // The timer belongs to the stage, so it is cancelled while the stage pointer is still set.
    if (state().stage && state().orientationTimer) state().stage->timers().cancel(state().orientationTimer);
    state().orientationTimer = 0;
    state().stage = nullptr;
    state().device = nullptr;
    state().model.reset();
    state().lastOrientation.reset();
}

bool Native::ResizeOnInit() {
    bool maximisable = state().device && state().device->hasActiveWindow() && state().device->canMaximizeWindow();
    // Android answers true even when its window can be maximised, in which case ResizeOnCreated is
    // true as well; elsewhere the two answers are opposites.
    return !maximisable || IsAndroid();
}

bool Native::ResizeOnCreated() { return state().device && state().device->hasActiveWindow() && state().device->canMaximizeWindow(); }

bool Native::HasTouch() { return state().stage && state().stage->hasTouch(); }

void Native::OnCreate(Quadrel&, KeyHandler onKeyDown) {
    if (!state().stage) return;
    // The device needs no null test here: without one GetOS is empty, so IsAmazon is already
    // false. The timer test keeps a second OnCreate from starting a second poll.
    if (IsAmazon() && state().device->autoOrients() && !state().orientationTimer) {
        state().lastOrientation.reset();
        state().orientationTimer = state().stage->timers().setInterval(ORIENTATION_POLL_MS, [] { pollOrientation(); });
    }
    if (onKeyDown) state().stage->keyDown.connect(std::move(onKeyDown));
}

void Native::pollOrientation() {
    if (!state().stage || !state().device) return;
    DeviceOrientation now = state().device->deviceOrientation();
    // An empty optional equals no orientation. Otherwise the stage is touched only when the
    // reading changes, not at every 150 ms tick.
    if (state().lastOrientation == now) return;
    // Only the two sideways positions turn the stage. Upright, flat or unknown readings leave it
    // as it is but are remembered, so going from RotatedLeft to FaceUp and back sets RotatedLeft
    // again.
    if (now == DeviceOrientation::RotatedRight)
        state().stage->setOrientation(platform::StageOrientation::RotatedRight);
    else if (now == DeviceOrientation::RotatedLeft)
        state().stage->setOrientation(platform::StageOrientation::RotatedLeft);
    state().lastOrientation = now;
}

void Native::Maximize() {
    if (state().stage) state().stage->maximize();
}

void Native::Exit() {
    if (!state().stage) return;
    // An analytics session that still has work to send gets a moment first.
    if (Analytics::End()) {
        // The callback reads the stage from the state again, because Reset may have cleared it
        // during the delay.
        Tween::delayedCall(0.01, [] {
            if (state().stage) state().stage->exit(0);
        });
        return;
    }
    state().stage->exit(0);
}

bool Native::CheckCamera(const std::shared_ptr<IPadDesc>&, Handler) { return false; }

std::string Native::GetOS() { return state().device ? state().device->osName() : std::string(); }

bool Native::IsAmazon() {
    // Tested first, so the property file is read on Android only and a device is known to be
    // present.
    if (!IsAndroid()) return false;
    // The result is cached even when it is "unknown", so the file is tried once and not at each
    // call.
    if (!state().model) {
        // A file that is missing, or there but unreadable, leaves the model unknown.
        state().model = "unknown";
        if (auto text = state().device->readTextFile(PROPERTY_FILE))
            state().model = ModelOf(*text);
        else
            platform::Log::info("no readable %s: device model unknown", PROPERTY_FILE);
    }
    // Whole names are compared: "KFTT" matches, while a longer name that merely begins with it
    // does not, and "unknown" is not in the list.
    return std::find(TABLET_MODELS.begin(), TABLET_MODELS.end(), *state().model) != TABLET_MODELS.end();
}

// A case-sensitive search within the text, so a longer system name that contains "iOS" also
// counts.
bool Native::IsIOS() { return GetOS().find("iOS") != std::string::npos; }

bool Native::IsAndroid() { return GetOS().find("Android") != std::string::npos; }

std::vector<std::string> Native::SystemLanguages() {
    return state().device ? state().device->systemLanguages() : std::vector<std::string>{};
}

std::string Native::SystemLanguage() { return state().device ? state().device->systemLanguage() : std::string(); }

void Native::AddActivateEvents(Quadrel&, Handler onActivate, Handler onDeactivate) {
    if (!state().stage) return;
    // Empty handlers are not connected, so either one may be left out.
    if (onDeactivate) state().stage->deactivate.connect(std::move(onDeactivate));
    if (onActivate) state().stage->activate.connect(std::move(onActivate));
}

void Native::AddInvokeEvent(Quadrel&, Handler onInvoke) {
    if (state().stage && onInvoke) state().stage->invoke.connect(std::move(onInvoke));
}

std::string Native::ModelOf(std::string_view text) {
    size_t at = text.find(MODEL_KEY);
    if (at == std::string_view::npos) return "unknown";
    // For "ro.product.model=KFTT\r\n" the key's 17 characters are skipped, the first break is
    // found at 4 and "KFTT" is returned. Stopping at either break character keeps a carriage
    // return out of the name; with no break at all, the rest of the text is taken.
    std::string_view rest = text.substr(at + MODEL_KEY.size());
    return std::string(rest.substr(0, rest.find_first_of("\n\r")));
}

} // namespace quadrel
