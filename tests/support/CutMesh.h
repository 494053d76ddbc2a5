#pragma once
// The cutter's mesh record of a shape, read back as the game reads a mesh text.
// Header only: the cutter is a tool's library, linked by the unit tests alone.
#include "cutter/Cutter.h"
#include "content/MeshData.h"
#include "content/MeshTextReader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace quadrel {

/// Cuts shape on grid with steps, reads the record back; a record that does not read fails the test.
inline MeshData cutMesh(const Shape& shape, std::array<int, 3> grid, int steps = 8) {
    Cutter::Options options;
    options.steps = steps;
    const Cutter::Result r = Cutter::cut(shape, grid, 1.0, options);
    MeshData m;
    std::string error;
    EXPECT_TRUE(MeshTextReader::read(r.text, m, error)) << error;
    return m;
}

} // namespace quadrel
