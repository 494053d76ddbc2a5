/*
 * Resolves each icon role to a package path by looking up a fixed name in the skin's picture
 * table. The accessors share one search and keep no state, so a change in the table shows at the
 * next call.
 */
#include "hud/SkinIcons.h"

#include "hud/GFX.h"

#include <algorithm>

namespace quadrel {

namespace {

// The package path of the skin picture called name (empty when the table has none).
std::string_view pathOf(std::string_view name) {
    const auto pictures = GFX::Pictures();
    // Searches from the front on each call and compares the whole name, case included; if a name
    // occurs twice, the first entry wins.
    const auto it =
        std::find_if(pictures.begin(), pictures.end(), [name](const GFX::Picture& p) { return p.name == name; });
    // A missing name gives an empty path, for which SkinPictures::Get returns null without writing
    // a log line.
    return it != pictures.end() ? it->path : std::string_view();
}

} // namespace

// These names must match the table's entries exactly. Renaming an entry there still compiles, but
// its accessor then returns an empty path.
std::string_view SkinIcons::BackIcon() { return pathOf("icon-back"); }
std::string_view SkinIcons::ContinueIcon() { return pathOf("icon-continue"); }
std::string_view SkinIcons::RetryIcon() { return pathOf("icon-retry"); }
std::string_view SkinIcons::PauseIcon() { return pathOf("icon-pause"); }
std::string_view SkinIcons::OptionsIcon() { return pathOf("icon-options"); }
std::string_view SkinIcons::FlipIcon() { return pathOf("icon-flip"); }
std::string_view SkinIcons::HelpIcon() { return pathOf("icon-help"); }
std::string_view SkinIcons::ResetViewIcon() { return pathOf("icon-reset-view"); }
std::string_view SkinIcons::ExitIcon() { return pathOf("icon-exit"); }
std::string_view SkinIcons::CreditsIcon() { return pathOf("icon-credits"); }
std::string_view SkinIcons::MusicIcon() { return pathOf("icon-music"); }
std::string_view SkinIcons::SoundIcon() { return pathOf("icon-sound"); }
std::string_view SkinIcons::MouseIcon() { return pathOf("icon-mouse"); }
std::string_view SkinIcons::LeftHandIcon() { return pathOf("icon-left-hand"); }
std::string_view SkinIcons::RightHandIcon() { return pathOf("icon-right-hand"); }
std::string_view SkinIcons::FullscreenIcon() { return pathOf("icon-fullscreen"); }
std::string_view SkinIcons::WindowIcon() { return pathOf("icon-window"); }
std::string_view SkinIcons::VideoIcon() { return pathOf("icon-video"); }
std::string_view SkinIcons::UnknownIcon() { return pathOf("icon-unknown"); }
std::string_view SkinIcons::TrailerIcon() { return pathOf("icon-trailer"); }
std::string_view SkinIcons::AchievementsIcon() { return pathOf("icon-achievements"); }

} // namespace quadrel
