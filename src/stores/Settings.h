#pragma once
// The user settings facade: the one settings record of the run, the control
// mode constants, the device's preferred supported language and the platform
// tests of the device facade.
#include "stores/ISetting.h"
#include "stores/ISettingsView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class Settings {
public:
    static constexpr int32_t ControlRightHand = 0;
    static constexpr int32_t ControlLeftHand = 1;
    static constexpr int32_t ControlMouse = 2;
    /// The languages the game speaks; the first is the fallback.
    static constexpr std::string_view LANGUAGES = "en,de,pl,nl,fr,it,es,pt,ru,ar,ko,ja,zh,he,tr,da,nb,sv,cs,th";

    /// On the first call creates and loads the settings record; every call then runs callback.
    static void Init(const std::function<void()>& callback);
    /// The settings record, or null before Init.
    static ISetting* Instance();
    /// Test aid: drops the settings record, so the next Init loads anew.
    static void Reset();
    /// The view that a loaded record shows its values in (the options screen), or null.
    static ISettingsView* View();
    /// Registers view (null removes it).
    static void SetView(ISettingsView* view);

    /// The two-letter code of the first preferred system language the game speaks, else of the
    /// system's own language when the game speaks it, else "en".
    static std::string GetLanguage();

    /// The operating system's manufacturer text.
    static std::string GetOS();
    /// True on the recognised Android tablets.
    static bool IsAmazon();
    /// True on iOS.
    static bool IsIOS();
    /// True on Android.
    static bool IsAndroid();

private:
    /// The code of the first of languages, cut to two characters, that the game speaks; or empty.
    static std::string FirstSupported(const std::vector<std::string>& languages);
};

} // namespace quadrel
