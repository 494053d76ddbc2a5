#pragma once
// The screens of the application's table as their own classes, for tests that
// drive or read one screen: looked up by the screen's table name.
#include "shell/AdsScreen.h"
#include "shell/CreditsScreen.h"
#include "shell/CutSettingScreen.h"
#include "shell/ImageScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/OptionsScreen.h"
#include "shell/PlayScreen.h"
#include "shell/Quadrel.h"
#include "shell/SelectionScreen.h"
#include "shell/StartScreen.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quadrel {

/// The table name the application gives the screen class.
template <class Screen>
constexpr std::string_view TableNameOf() {
    if constexpr (std::is_same_v<Screen, StartScreen>) return IApplication::START;
    else if constexpr (std::is_same_v<Screen, SelectionScreen>) return IApplication::SELECTION;
    else if constexpr (std::is_same_v<Screen, CutSettingScreen>) return IApplication::CUT_SETTING;
    else if constexpr (std::is_same_v<Screen, LoadingScreen>) return IApplication::LOADING;
    else if constexpr (std::is_same_v<Screen, OptionsScreen>) return IApplication::OPTIONS;
    else if constexpr (std::is_same_v<Screen, CreditsScreen>) return IApplication::CREDITS;
    else if constexpr (std::is_same_v<Screen, PlayScreen>) return IApplication::PLAY;
    else if constexpr (std::is_same_v<Screen, AdsScreen>) return IApplication::AD;
    else if constexpr (std::is_same_v<Screen, ImageScreen>) return IApplication::IMAGE;
    else static_assert(std::is_same_v<Screen, void>, "not a screen of the table");
}

/// The screen app shows under the class's table name; throws when the table holds another class there.
template <class Screen>
Screen& ScreenOf(const Quadrel& app) {
    auto* const screen = dynamic_cast<Screen*>(app.screenNode(std::string(TableNameOf<Screen>())));
    if (!screen) throw std::logic_error("the screen table holds no such screen as \"" +
                                        std::string(TableNameOf<Screen>()) + "\"");
    return *screen;
}

} // namespace quadrel
