/*
 * Converts colours between number and text, accepting exactly seven characters and no short forms.
 */
#include "ui/Color.h"

#include <cstdio>

namespace ui {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<uint32_t> Color::Parse(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits, so "#1a2B3c" gives 0x1A2B3C.
        rgb = rgb << 4 | uint32_t(d);
    }
    return rgb;
}

std::string Color::Format(uint32_t rgb) {
    // Room for seven characters and the NUL; the mask guarantees at most six digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(rgb & 0xFFFFFF));
    return buf;
}

} // namespace ui
