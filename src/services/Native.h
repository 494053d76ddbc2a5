#pragma once
// The device facade: the one place where the game asks the device, the
// operating system and the application window anything, or hooks their
// events. A static facade over the stage and the device; Init hands both over
// at start-up. It answers the platform tests, decides how the application
// sizes itself at start-up, maximises the desktop window, ends the
// application, hooks the back key and the activate, deactivate and invoke
// events, and turns the stage on the recognised tablets.
#include "services/INativeDevice.h"
#include "platform/KeyEvent.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Stage;
}

namespace quadrel {

class IPadDesc;
class Quadrel;

class Native {
public:
    using KeyHandler = std::function<void(const platform::KeyEvent&)>;
    using Handler = std::function<void()>;

    /// The device file whose model line names the device.
    static constexpr const char* PROPERTY_FILE = "/system/build.prop";
    /// The line that names the model in the property file.
    static constexpr std::string_view MODEL_KEY = "ro.product.model=";
    /// The tablets that get the orientation workaround (exact, case-sensitive).
    static constexpr std::array<std::string_view, 8> TABLET_MODELS{"KFAPWA", "KFAPWI", "KFTHWA", "KFTHWI",
                                                                   "KFSOWI", "KFJWA",  "KFJWI",  "KFTT"};
    /// Milliseconds between two looks at the device's orientation on those tablets.
    static constexpr double ORIENTATION_POLL_MS = 150;

    /// Hands over the stage and the device (both must outlive the facade's use).
    static void Init(platform::Stage& stage, INativeDevice& device);
    /// Test aid: forgets the stage, the device, the cached model and stops the orientation poll.
    static void Reset();

    /// True when the application lays itself out at once when its start-up completes: no active
    /// window, a window that cannot be maximised, or Android.
    static bool ResizeOnInit();
    /// True when there is an active window that can be maximised (a desktop).
    static bool ResizeOnCreated();
    /// Starts the orientation workaround on the recognised tablets and hooks onKeyDown to key presses.
    static void OnCreate(Quadrel& app, KeyHandler onKeyDown);
    /// Maximises the active window.
    static void Maximize();
    /// Whether the stage delivers touch events; false before Init.
    static bool HasTouch();
    /// Ends the application with exit code 0.
    static void Exit();
    /// Would start a camera-roll pick for pd; the platform layer has no camera-roll browser, so it
    /// answers false and the caller opens a file dialog.
    static bool CheckCamera(const std::shared_ptr<IPadDesc>& pd, Handler onError);
    /// The runtime's manufacturer text of the operating system.
    static std::string GetOS();
    /// True only on Android when the device model is one of the recognised tablets.
    static bool IsAmazon();
    /// GetOS contains "iOS".
    static bool IsIOS();
    /// GetOS contains "Android".
    static bool IsAndroid();
    /// The system's preferred language codes, in the order the runtime gives them.
    static std::vector<std::string> SystemLanguages();
    /// The system's own language code.
    static std::string SystemLanguage();
    /// Adds onDeactivate, then onActivate, to the application's deactivate and activate events.
    static void AddActivateEvents(Quadrel& app, Handler onActivate, Handler onDeactivate);
    /// Adds onInvoke to the application's invoke event.
    static void AddInvokeEvent(Quadrel& app, Handler onInvoke);

private:
    /// The model text from a property file's content: what follows the first model line's key up
    /// to the next line break, or "unknown" when there is no model line.
    static std::string ModelOf(std::string_view propertyText);
    static void pollOrientation();

    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
