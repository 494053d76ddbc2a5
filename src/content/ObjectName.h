#pragma once
// An object's list name: base, nx, ny, nz and pads joined by "-", read from the
// end so that the base may itself hold "-" ("a-b-2-3-1-6": base "a-b", 2 × 3 × 1
// cells, 6 pads). A name with fewer than four "-" keeps what it has: the missing
// numbers read 0 and the base is what stands before the numbers found.
#include <cstdint>
#include <string>
#include <string_view>

namespace quadrel {

class ObjectName {
public:
    /// Reads a list name.
    static ObjectName Parse(std::string_view listName);

    std::string base;      ///< everything before the fourth "-" from the end
    std::string padsText;  ///< the text after the last "-"
    uint32_t nx = 0, ny = 0, nz = 0;
    int32_t pads = 0;

    /// base, one blank and the pads text.
    std::string displayName() const { return base + " " + padsText; }
    /// One of the cell counts is 1.
    bool flat() const { return nx == 1 || ny == 1 || nz == 1; }
    /// The cells fill the whole box: nx × ny × nz equals pads.
    bool box() const { return uint64_t(nx) * ny * nz == uint64_t(int64_t(pads)); }
};

} // namespace quadrel
