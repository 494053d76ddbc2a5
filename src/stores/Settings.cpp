/*
 * Keeps the settings record and the registered view in one state object fetched from the platform
 * world, and matches the system's languages against the game's. Instance() gives null until Init
 * has run; the platform tests forward to Native.
 */
#include "stores/Settings.h"

#include "services/Native.h"
#include "stores/LocalSetting.h"
#include "platform/World.h"

namespace quadrel {

namespace {

struct SettingsState {
    std::unique_ptr<ISetting> instance;
    // Not owned, so it must be removed with SetView(nullptr) before the view is destroyed.
    ISettingsView* view = nullptr;
};

SettingsState& state() { return platform::World::Get<SettingsState>(); }

} // namespace

void Settings::Init(const std::function<void()>& callback) {
    SettingsState& s = state();
    if (s.instance) {
        if (callback) callback();
        return;
    }
    // Stored before load starts, so Instance() is already non-null while the record loads.
    s.instance = std::make_unique<LocalSetting>();
    s.instance->load(callback);
}

ISetting* Settings::Instance() { return state().instance.get(); }

// The registered view stays in place.
void Settings::Reset() { state().instance.reset(); }

ISettingsView* Settings::View() { return state().view; }

void Settings::SetView(ISettingsView* view) { state().view = view; }

std::string Settings::FirstSupported(const std::vector<std::string>& languages) {
    for (const std::string& language : languages) {
        // "pt-BR" becomes "pt"; a tag shorter than two characters is skipped.
        std::string code = language.substr(0, 2);
        if (code.size() != 2) continue;
        // Each entry takes two letters and a comma, so "de" is compared at 3 and no match
        // straddles a comma.
        for (size_t at = 0; at < LANGUAGES.size(); at += 3)
            if (LANGUAGES.substr(at, 2) == code) return code;
    }
    return {};
}

std::string Settings::GetLanguage() {
    std::string code = FirstSupported(Native::SystemLanguages());
    if (code.empty()) code = FirstSupported({Native::SystemLanguage()});
    return code.empty() ? std::string(LANGUAGES.substr(0, 2)) : code;
}

std::string Settings::GetOS() { return Native::GetOS(); }

bool Settings::IsAmazon() { return Native::IsAmazon(); }

bool Settings::IsIOS() { return Native::IsIOS(); }

bool Settings::IsAndroid() { return Native::IsAndroid(); }

} // namespace quadrel
