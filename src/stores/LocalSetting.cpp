/*
 * Loads the settings from one slash-joined text and writes the whole text back when a setter
 * changes a value. Load takes the fields by position, repairs the volumes, then hands the values
 * to the options screen and runs the callback. Record must therefore write the fields in the order
 * load reads them. Without a store the setters still work, but the values last only as long as the
 * object.
 */
#include "stores/LocalSetting.h"

#include "stores/Settings.h"
#include "helper/NumberParse.h"
#include "platform/Log.h"
#include "platform/Stores.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace quadrel {

namespace {

// A text with n slashes gives n + 1 fields, so the result is never empty and load may read
// fields[0] unchecked. The fields are views into text, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        fields.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return fields;
        start = slash + 1;
    }
}

// Anything but "0" counts as on, an empty field too.
bool isOn(std::string_view field) { return field != "0"; }

const char* flag(bool on) { return on ? "1" : "0"; }

// The shortest decimal text that reads back as the same number.
std::string shortest(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("1");
}

} // namespace

LocalSetting::LocalSetting() : _localStorage(platform::Stores::open(STORE_NAME)) {}

double LocalSetting::readVolume(std::string_view field, const char* what) {
    double value = NumberParse::toReal(field);
    // The NaN test is needed because clamp would pass a NaN through. A stored 1.7 becomes 1 and a
    // stored -0.2 becomes 0.
    double volume = std::isnan(value) ? 1 : std::clamp(value, 0.0, 1.0);
    if (volume != value) {
        std::string message = std::string("settings: the stored ") + what + " \"" + std::string(field) + "\" " +
                              (std::isnan(value) ? "is no number" : "lies outside 0..1") + ", read as " +
                              shortest(volume);
        platform::Log::warn("%s", message.c_str());  // a repair of its own: the debug log only
    }
    return volume;
}

void LocalSetting::load(const std::function<void()>& callback) {
    // A record without the seventh field leaves full screen off, even on a repeated load, while
    // the other fields it lacks keep their current values.
    _fullscreen = false;
    std::optional<std::string> data = _localStorage ? _localStorage->get(KEY) : std::nullopt;
    if (data) {
        std::vector<std::string_view> fields = splitFields(*data);
        _music = isOn(fields[0]);
        // Both volumes and the sound switch are read together or not at all, so a record of two or
        // three fields sets the music switch alone.
        if (fields.size() >= 4) {
            _musicVolume = readVolume(fields[1], "music volume");
            _sound = isOn(fields[2]);
            _soundVolume = readVolume(fields[3], "effect volume");
        }
        if (fields.size() >= 5) _control = NumberParse::toInt(fields[4]);
        if (fields.size() >= 6) _destPadAlpha = isOn(fields[5]);
        if (fields.size() >= 7) _fullscreen = isOn(fields[6]);
    }
    // This runs without a stored record too; the screen then shows the current values.
    fillOptionsScreen();
    if (callback) callback();
}

void LocalSetting::fillOptionsScreen() const {
    if (ISettingsView* view = Settings::View()) view->showSettings(_music, _sound, _musicVolume, _soundVolume, _control);
}

std::string LocalSetting::record() const {
    std::string text;
    text += flag(_music);
    text += '/';
    text += shortest(_musicVolume);
    text += '/';
    text += flag(_sound);
    text += '/';
    text += shortest(_soundVolume);
    text += '/';
    text += std::to_string(_control);
    text += '/';
    text += flag(_destPadAlpha);
    text += '/';
    text += flag(_fullscreen);
    return text;
}

void LocalSetting::store() {
    if (_localStorage) _localStorage->set(KEY, record());
}

void LocalSetting::setMusic(bool value) {
    // An unchanged value returns early and costs no write; the other setters do the same.
    if (value == _music) return;
    _music = value;
    store();
}

void LocalSetting::setMusicVolume(double value) {
    if (value == _musicVolume) return;
    _musicVolume = value;
    store();
}

void LocalSetting::setSound(bool value) {
    if (value == _sound) return;
    _sound = value;
    store();
}

void LocalSetting::setSoundVolume(double value) {
    if (value == _soundVolume) return;
    _soundVolume = value;
    store();
}

void LocalSetting::setControl(int32_t value) {
    if (value == _control) return;
    _control = value;
    store();
}

void LocalSetting::setDestPadAlpha(bool value) {
    if (value == _destPadAlpha) return;
    _destPadAlpha = value;
    store();
}

void LocalSetting::setFullscreen(bool value) {
    if (value == _fullscreen) return;
    _fullscreen = value;
    store();
}

} // namespace quadrel
