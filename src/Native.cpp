/*
 * Connects the game to the stage and device handed to Init, both held as plain pointers that Reset
 * drops. Platform checks are derived from the device's OS name, and the tablet check also from a
 * model read out of a property file. Without a stage the window and event calls do nothing;
 * without a device the queries give false or empty results. On the listed tablet models OnCreate
 * may also start a timer that turns the stage to follow the device.
 */
#include "Native.h"

#include "Analytics.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "tween/Tween.h"

#include <algorithm>

namespace quadrel {

platform::Stage* Native::sStage = nullptr;
INativeDevice* Native::sDevice = nullptr;
std::optional<std::string> Native::sModel;
std::optional<DeviceOrientation> Native::sLastOrientation;
uint32_t Native::sOrientationTimer = 0;

void Native::Init(platform::Stage& stage, INativeDevice& device) {
    sStage = &stage;
    sDevice = &device;
}

void Native::Reset() {
    // The timer is reached through the stage, so it is cancelled before the pointer is cleared.
    if (sStage && sOrientationTimer) sStage->timers().cancel(sOrientationTimer);
    sOrientationTimer = 0;
    sStage = nullptr;
    sDevice = nullptr;
    sModel.reset();
    sLastOrientation.reset();
}

bool Native::ResizeOnInit() {
    bool maximisable = sDevice && sDevice->hasActiveWindow() && sDevice->canMaximizeWindow();
    // False only for a window that can be maximised on a system other than Android; without a
    // device the answer is true.
    return !maximisable || IsAndroid();
}

bool Native::ResizeOnCreated() { return sDevice && sDevice->hasActiveWindow() && sDevice->canMaximizeWindow(); }

void Native::OnCreate(Quadrel&, KeyHandler onKeyDown) {
    if (!sStage) return;
    // IsAmazon comes first because it is true only when a device is set, which the next test
    // dereferences. The timer id keeps a second OnCreate from starting a second poll.
    if (IsAmazon() && sDevice->autoOrients() && !sOrientationTimer) {
        sLastOrientation.reset();
        sOrientationTimer = sStage->timers().setInterval(kOrientationPollMs, [] { pollOrientation(); });
    }
    if (onKeyDown) sStage->keyDown.connect(std::move(onKeyDown));
}

void Native::pollOrientation() {
    if (!sStage || !sDevice) return;
    DeviceOrientation now = sDevice->deviceOrientation();
    if (sLastOrientation == now) return;
    if (now == DeviceOrientation::RotatedRight)
        sStage->setOrientation(platform::StageOrientation::RotatedRight);
    else if (now == DeviceOrientation::RotatedLeft)
        sStage->setOrientation(platform::StageOrientation::RotatedLeft);
    // Other orientations are remembered too, though they leave the stage as it is. Going from
    // RotatedRight to one of them and back therefore sets RotatedRight again.
    sLastOrientation = now;
}

void Native::Maximize() {
    if (sStage) sStage->maximize();
}

void Native::Exit() {
    if (!sStage) return;
    // An analytics session that still has work to send gets a moment first.
    if (Analytics::End()) {
        Tween::delayedCall(0.01, [] {
            // Tested again because Reset may have cleared the stage during the delay.
            if (sStage) sStage->exit(0);
        });
        return;
    }
    sStage->exit(0);
}

bool Native::CheckCamera(Quadrel&, const std::shared_ptr<IPadDesc>&, Handler) { return false; }

std::string Native::GetOS() { return sDevice ? sDevice->osName() : std::string(); }

bool Native::IsAmazon() {
    if (!IsAndroid()) return false;
    // The model is looked up once and kept until Reset, so a failed read is not repeated on later
    // calls.
    if (!sModel) {
        // A file that is missing, or there but unreadable, leaves the model unknown.
        sModel = "unknown";
        if (auto text = sDevice->readTextFile(kPropertyFile))
            sModel = ModelOf(*text);
        else
            platform::Log::info("no readable %s: device model unknown", kPropertyFile);
    }
    return std::find(kTabletModels.begin(), kTabletModels.end(), *sModel) != kTabletModels.end();
}

bool Native::IsIOS() { return GetOS().find("iOS") != std::string::npos; }

bool Native::IsAndroid() { return GetOS().find("Android") != std::string::npos; }

std::vector<std::string> Native::SystemLanguages() {
    return sDevice ? sDevice->systemLanguages() : std::vector<std::string>{};
}

std::string Native::SystemLanguage() { return sDevice ? sDevice->systemLanguage() : std::string(); }

void Native::AddActivateEvents(Quadrel&, Handler onActivate, Handler onDeactivate) {
    if (!sStage) return;
    if (onDeactivate) sStage->deactivate.connect(std::move(onDeactivate));
    if (onActivate) sStage->activate.connect(std::move(onActivate));
}

void Native::AddInvokeEvent(Quadrel&, Handler onInvoke) {
    if (sStage && onInvoke) sStage->invoke.connect(std::move(onInvoke));
}

std::string Native::ModelOf(std::string_view text) {
    size_t at = text.find(kModelKey);
    if (at == std::string_view::npos) return "unknown";
    std::string_view rest = text.substr(at + kModelKey.size());
    // Takes the rest of the line after the first match of the key: a value "AB" followed by "\r\n"
    // gives "AB". Without a line end, find_first_of returns npos and substr takes all that is
    // left.
    return std::string(rest.substr(0, rest.find_first_of("\n\r")));
}

} // namespace quadrel
