#pragma once
// The settings record kept in the local store "quadrel/settings" under the
// key "data", written through at every change. The record is seven fields
// joined by "/": music, music volume, sound, effect volume, control mode,
// placement help, full screen; switches as "1" or "0", volumes as the
// shortest decimal text that reads back as the same number. The defaults
// are stored as 1/1/1/1/0/0/0.
#include "stores/ISetting.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class LocalStore;
}

namespace quadrel {

class LocalSetting : public ISetting {
public:
    static constexpr const char* STORE_NAME = "quadrel/settings";
    static constexpr const char* KEY = "data";

    /// Opens the store "quadrel/settings"; the fields hold their defaults until load.
    LocalSetting();

    void load(const std::function<void()>& callback) override;
    bool music() const override { return _music; }
    void setMusic(bool value) override;
    double musicVolume() const override { return _musicVolume; }
    void setMusicVolume(double value) override;
    bool sound() const override { return _sound; }
    void setSound(bool value) override;
    double soundVolume() const override { return _soundVolume; }
    void setSoundVolume(double value) override;
    int32_t control() const override { return _control; }
    void setControl(int32_t value) override;
    bool destPadAlpha() const override { return _destPadAlpha; }
    void setDestPadAlpha(bool value) override;
    bool fullscreen() const override { return _fullscreen; }
    void setFullscreen(bool value) override;

    /// Writes the whole record under "data".
    void store();
    /// The record's text for the current values.
    std::string record() const;

private:
    /// A stored volume field as the volume it gives: a field that holds no number reads as the
    /// default 1, any other value is held to 0..1; a repaired field is written to the error log.
    static double readVolume(std::string_view field, const char* what);
    void fillOptionsScreen() const;

    std::shared_ptr<platform::LocalStore> _localStorage;
    bool _music = true;
    double _musicVolume = 1;
    bool _sound = true;
    double _soundVolume = 1;
    int32_t _control = 0;
    bool _destPadAlpha = false;
    bool _fullscreen = false;
};

} // namespace quadrel
