#pragma once
// Where a picture lies for drawing: a texture of the texture cache (by its
// number there) and the picture's corners in texture coordinates.

namespace ui {

struct TextureRegion {
    int texture = -1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

} // namespace ui
