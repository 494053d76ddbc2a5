#pragma once
// The plain values the GPU device's calls take: handles, kinds, sampling and vertex streams.
#include <cstdint>

namespace gfx {

/// A GPU object's name; 0 means none.
using GpuHandle = uint32_t;

enum class HandleKind { VertexBuffer, IndexBuffer, Texture, Program };
enum class ShaderDialect { Glsl330Core, GlslEs300 };
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };
enum class CullMode { None, Back, Front };

/// Sampling of a texture, set where a material binds it.
struct SamplerState {
    bool smooth = true;  ///< linear filtering, else nearest
    bool repeat = false; ///< wrap, else clamp to the edge
    bool mipmaps = false; ///< trilinear over the mip levels (the texture must have them)
    bool operator==(const SamplerState&) const = default;
};

/// One vertex attribute fed from a float buffer.
struct VertexStream {
    uint32_t location = 0;  ///< attribute location in the vertex program
    GpuHandle buffer = 0;   ///< vertex buffer
    int components = 3;     ///< floats per attribute (1 to 4)
    int strideFloats = 3;   ///< floats from one vertex to the next
    int offsetFloats = 0;   ///< first float of the attribute within a vertex
    bool operator==(const VertexStream&) const = default;
};

} // namespace gfx
