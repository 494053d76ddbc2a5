#pragma once
// An axis-aligned area in screen pixels.

namespace quadrel {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

} // namespace quadrel
