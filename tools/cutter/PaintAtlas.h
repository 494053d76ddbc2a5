#pragma once
// Layout of the shared solid texture: a square picture of 4 × 4 tiles, one per
// paint. The cutter maps each painted face into its paint's tile; the picture
// tool paints the tiles. Texture coordinates here count v from the bottom edge,
// as mesh texts do.
#include <glm/glm.hpp>

namespace quadrel {

class PaintAtlas {
public:
    static constexpr int TILES = 4;
    static constexpr int PAINTS = TILES * TILES;
    /// The paints, by name, for the shape descriptions.
    enum Paint {
        RED, ORANGE, YELLOW, LIME, GREEN, TEAL, BLUE, NAVY,
        PURPLE, PINK, BROWN, TAN, WHITE, DARK, GOLD, STONE
    };
    /// Margin of each tile that no coordinate reaches (keeps filtering inside the tile).
    static constexpr double MARGIN = 0.06;

    /// Texture coordinates (v from the bottom) of the point at local (s, t) in 0..1 of paint's tile.
    static glm::dvec2 uv(int paint, glm::dvec2 local) {
        const int p = ((paint % PAINTS) + PAINTS) % PAINTS;
        const glm::dvec2 corner(double(p % TILES), double(p / TILES));
        const glm::dvec2 inside = glm::clamp(local, 0.0, 1.0) * (1 - 2 * MARGIN) + MARGIN;
        return (corner + inside) / double(TILES);
    }
};

} // namespace quadrel
