#pragma once
// The game's application icon for the desktop: the emblem's four glossy pads on
// a slate tile with rounded corners, painted at each size the icon themes ask
// for (so the small sizes are painted, not scaled down).
#include "platform/Bitmap.h"

#include <span>
#include <string>
#include <string_view>

namespace quadrel::tools {

class AppIcon {
public:
    /// The desktop's application id: the name of the .desktop entry, the icon and the AppStream component.
    static constexpr std::string_view ID = "org.quadrel.Quadrel";
    /// The square sizes in pixels that the hicolor icon theme holds for an application.
    static std::span<const int> Sizes();
    /// The icon painted at size x size pixels.
    static platform::Bitmap paint(int size);
    /// Where the icon of that size lives under an icon folder: "hicolor/48x48/apps/org.quadrel.Quadrel.png".
    static std::string relativePath(int size);
};

} // namespace quadrel::tools
