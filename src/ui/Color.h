#pragma once
// Colour texts of the UI styles: "#rrggbb" (either case) to 0xRRGGBB.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Color {
public:
    /// 0xRRGGBB of a "#rrggbb" text; nothing for any other text.
    static std::optional<uint32_t> Parse(std::string_view text);
    /// The "#rrggbb" text of 0xRRGGBB (higher bits ignored).
    static std::string Format(uint32_t rgb);
};

} // namespace ui
