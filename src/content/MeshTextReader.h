#pragma once
// Reads a mesh text into a MeshData. The text comes from outside (built-in copy or
// the content server) and is checked line by line before the record is handed
// back: a text that fails leaves the caller's record untouched and gives the
// reason, so the caller can add the address and write the error log.
//
// The text, line by line (lines end in CR LF or LF):
//   px,py,pz                      cells along x, y, z
//   V                             vertex count
//   x,y,z,nx,ny,nz,u,v            V vertex lines; v counts from the picture's bottom
//   px × py × pz cell blocks, in cell-index order, each closed by a line
//   beginning with "-" (anything after the last one is ignored). Block lines:
//     code:a,b,c;d,e,f;...        a face group; code "M..." (outer, picture 0) or i_j_k
//                                 (the cell (i, j, k); one at or beyond the cell count faces no cell)
//     :label:k0,k1,...,km         a wire polyline k0-k1, k1-k2, ...
#include "content/MeshData.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class MeshTextReader {
public:
    /// Largest number of cells along one axis.
    static constexpr uint32_t MAX_SIDE = 64;
    /// Largest number of cells in all.
    static constexpr uint32_t MAX_CELLS = 32768;
    /// Largest vertex count.
    static constexpr uint32_t MAX_VERTICES = 4000000;
    /// Largest number of wire segments in all: each costs a wire vertex block
    /// of its own, so a short hostile text could otherwise ask for gigabytes.
    static constexpr size_t MAX_WIRE_SEGMENTS = size_t(1) << 19;
    /// Fewest characters a vertex line takes (eight one-digit numbers, seven commas, LF).
    static constexpr size_t MIN_VERTEX_LINE = 16;

    /// Texts from this size on are read on several threads.
    static constexpr size_t PARALLEL_TEXT = size_t(1) << 20;
    /// Most threads a read uses.
    static constexpr unsigned MAX_PARTS = 12;

    /// Reads text into record. True on success; else record is left as it was and
    /// error names the line and the reason. A large text is read on several threads.
    static bool read(std::string_view text, MeshData& record, std::string& error);
    /// The same read on up to parts threads whatever the text's size (1: on the calling
    /// thread alone). The record, the verdict and the error do not depend on parts.
    static bool read(std::string_view text, MeshData& record, std::string& error, unsigned parts);

private:
    explicit MeshTextReader(std::string_view text) : _text(text) {}
    bool run(MeshData& out);
    // The same read split over threads. It only ever accepts what run accepts, with the
    // same record; on false the text is read again by run, which gives the reason.
    bool runInParts(MeshData& out, unsigned parts);
    bool readVerticesInParts(MeshData& out, unsigned parts);
    bool readCellsInParts(MeshData& out, unsigned parts);
    bool nextLine(std::string_view& line);
    bool fail(const std::string& reason);
    bool readPartition(MeshData& out);
    bool readVertexCount();
    bool readVertices(MeshData& out);
    bool readCell(MeshData& out, uint32_t cell);
    bool readFaceGroup(MeshData& out, uint32_t cell, std::string_view line, bool& hasTriangles);
    bool readWire(MeshData& out, uint32_t cell, std::string_view line);
    bool readIndex(std::string_view& rest, uint32_t& index);

    std::string_view _text;
    size_t _wireSegments = 0;
    // The wire segments of all parts, when this reader reads one part of the cells.
    std::atomic<size_t>* _sharedSegments = nullptr;
    size_t _pos = 0;
    size_t _lineNumber = 0;
    uint32_t _verts = 0;
    std::vector<uint32_t> _points;   // the wire line being read
    std::vector<uint32_t> _indices;  // the triangles of the face-group line being read
    std::string _error;
};

} // namespace quadrel
