// The committed solid objects: every mesh text reads, keeps the invariants the
// figure relies on, matches the manifest, and is what the cutter makes today.
#include "cutter/Cutter.h"
#include "cutter/MeshChecker.h"
#include "cutter/ShapeLibrary.h"
#include "content/MeshTextReader.h"
#include "support/CommittedSolids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quadrel;

TEST(SolidAssets, ManifestListsEveryShapeOnce) {
    const auto lines = CommittedSolids::manifest();
    const auto& shapes = ShapeLibrary::all();
    ASSERT_EQ(lines.size(), shapes.size());
    EXPECT_EQ(shapes.size(), 45u);
    std::set<std::string> names;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].name, shapes[i].name);
        EXPECT_TRUE(names.insert(lines[i].name).second) << lines[i].name << " twice";
        // No side of 1: such an object would count as flat.
        EXPECT_GE(std::min({lines[i].px, lines[i].py, lines[i].pz}), 2) << lines[i].name;
    }
}

TEST(SolidAssets, EveryMeshTextReadsAndIsPlayable) {
    for (const CommittedSolids::Entry& line : CommittedSolids::manifest()) {
        SCOPED_TRACE(line.name);
        const std::string text = CommittedSolids::text(line.name);
        MeshData m;
        std::string error;
        ASSERT_TRUE(MeshTextReader::read(text, m, error)) << error;
        EXPECT_EQ(m.partition[0], uint32_t(line.px));
        EXPECT_EQ(m.partition[1], uint32_t(line.py));
        EXPECT_EQ(m.partition[2], uint32_t(line.pz));
        const auto report = MeshChecker::check(m);
        for (const auto& p : report.problems) ADD_FAILURE() << p;
        EXPECT_EQ(report.cells, line.cells);
        EXPECT_EQ(report.surfaceCells, line.surface);
        EXPECT_EQ(line.cells - line.surface, line.inner);
        EXPECT_GE(report.cells, 8);
    }
}

TEST(SolidAssets, CommittedTextsAreWhatTheCutterMakes) {
    // A few quick ones; the tool itself checks the rest when it regenerates them.
    for (const char* name : {"cube", "key", "anchor", "moon"}) {
        SCOPED_TRACE(name);
        const auto* entry = ShapeLibrary::find(name);
        ASSERT_TRUE(entry);
        const Cutter::Options options = ShapeLibrary::optionsFor(*entry);
        const std::string committed = CommittedSolids::text(name);
        EXPECT_TRUE(Cutter::cut(entry->make(), entry->grid, 1.0, options).text == committed)
            << "regenerate with tools/make-solids.sh";
    }
}
