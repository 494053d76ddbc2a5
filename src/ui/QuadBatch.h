#pragma once
// The geometry of one GL frame: vertices of stage position, texture
// coordinate, premultiplied colour and two clip coordinates, with 32-bit
// indices, in runs that share one texture. Clip coordinates place a vertex
// in the unit square of its clip set's stage rectangle and of its turned
// region; the fragment program drops what lies outside either square
// (0.5 stands for "no region"). A shape whose corners all lie inside both
// squares can never be cut, so its run is marked unclipped and is drawn by a
// program that does not test.
#include "platform/Bitmap.h"
#include "ui/ClipSet.h"
#include "ui/TextureRegion.h"

#include <cstdint>
#include <vector>

namespace ui {

class QuadBatch {
public:
    /// Floats per vertex: x, y, u, v, r, g, b, a, box u, box v, turned u, turned v.
    static constexpr int FLOATS_PER_VERTEX = 12;

    /// Indices of one texture, in drawing order.
    struct Run {
        int texture;
        bool clipped; ///< some of its shapes reach outside their clip squares
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    /// A premultiplied colour, 0 to 1.
    struct Rgba {
        float r, g, b, a;
    };

    /// Empties the batch.
    void clear();
    /// The box (0, 0, width, height) carried by toStage, showing the texture region.
    void addQuad(const platform::Affine& toStage, double width, double height, const TextureRegion& texture,
                 const Rgba& color, const ClipSet& clip);
    /// The same box with corners rounded by radius (cut to half the shorter side), in one solid colour.
    void addRoundedRect(const platform::Affine& toStage, double width, double height, double radius,
                        const TextureRegion& white, const Rgba& color, const ClipSet& clip);
    /// The colour rgb (0xRRGGBB) at alpha, premultiplied.
    static Rgba Premultiplied(uint32_t rgb, double alpha);

    const std::vector<float>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<Run>& runs() const { return _runs; }
    /// The texture of the last run, or -1.
    int lastTexture() const { return _runs.empty() ? -1 : _runs.back().texture; }

private:
    uint32_t vertex(Point stage, float u, float v, const Rgba& color, const ClipSet& clip);
    void useTexture(int texture, bool clipped);
    /// Whether a vertex from first on lies outside its clip squares.
    bool cut(uint32_t first) const;
    void index(uint32_t i) { _indices.push_back(i); }

    std::vector<float> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Run> _runs;
};

} // namespace ui
