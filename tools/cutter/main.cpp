// cutter: writes the mesh text of every solid object (or of those named) into
// a folder, checks each, and writes manifest.txt beside them.
//   cutter OUT_DIR [--steps N] [NAME...]     --steps tries another lattice for the named shapes
#include "cutter/Cutter.h"
#include "cutter/MeshChecker.h"
#include "cutter/ShapeLibrary.h"
#include "content/MeshTextReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace quadrel;

// Returns 2 for a bad command line, 1 when a shape fails or its file cannot be written, and 0
// otherwise. Names are all looked up before the first shape is cut, so an unknown one leaves the
// folder untouched.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cutter OUT_DIR [NAME...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<const ShapeLibrary::Entry*> entries;
    int steps = 0;
    int first = 2;
    if (argc > 3 && std::string(argv[2]) == "--steps") {
        steps = std::atoi(argv[3]);
        first = 4;
    }
    // Without names the whole catalogue is cut, but a nonzero --steps needs names after it: with
    // "--steps 8" alone the list stays empty. atoi turns text that is not a number into 0, which
    // counts as no override.
    if (argc == first && steps == 0)
        for (const auto& e : ShapeLibrary::all()) entries.push_back(&e);
    for (int i = first; i < argc; ++i) {
        const auto* e = ShapeLibrary::find(argv[i]);
        if (!e) {
            std::fprintf(stderr, "cutter: no shape named \"%s\"\n", argv[i]);
            return 2;
        }
        entries.push_back(e);
    }
    int failures = 0;
    std::string manifest =
        "# name px py pz cells surface_cells inner_cells vertices triangles bytes least_fill_percent\n";
    for (const auto* e : entries) {
        Cutter::Options options = ShapeLibrary::optionsFor(*e);
        if (steps > 0) options.steps = steps;
        const Cutter::Result r = Cutter::cut(e->make(), e->grid, 1.0, options);
        MeshData record;
        std::string error;
        // The text is parsed back first, so the checks run on what a reader of the file will get.
        // A text that does not parse gets neither a file nor a manifest row.
        if (!MeshTextReader::read(r.text, record, error)) {
            std::fprintf(stderr, "cutter: %s: %s\n", e->name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const MeshChecker::Report report = MeshChecker::check(record);
        for (const auto& p : report.problems) std::fprintf(stderr, "cutter: %s: %s\n", e->name.c_str(), p.c_str());
        if (report.slivers + report.normalJumps + report.paintLeaks)
            std::fprintf(stderr, "cutter: %s: %zu sliver triangles, %zu normal jumps, %zu paint leaks\n",
                         e->name.c_str(), report.slivers, report.normalJumps, report.paintLeaks);
        // Only entries in problems make the run fail; slivers, normal jumps and paint leaks are
        // just reported. The mesh is written in either case.
        if (!report.problems.empty()) ++failures;
        const std::string path = dir + "/" + e->name + ".txt";
        std::ofstream out(path, std::ios::binary);
        out << r.text;
        if (!out) {
            std::fprintf(stderr, "cutter: cannot write %s\n", path.c_str());
            return 1;
        }
        // The least filled share of a cell with solid: how small the smallest pad is.
        double least = 1;
        // Relies on fill and padFacesSurfaces numbering the cells alike. A smallest share of 0.125
        // ends up in the manifest as 12.5.
        for (size_t c = 0; c < r.fill.size(); ++c)
            if (record.padFacesSurfaces[c]) least = std::min(least, r.fill[c]);
        char line[256];
        std::snprintf(line, sizeof line, "%s %d %d %d %d %d %d %zu %zu %zu %.1f\n", e->name.c_str(), e->grid[0],
                      e->grid[1], e->grid[2], r.cells, r.surfaceCells, r.cells - r.surfaceCells, r.vertices,
                      r.triangles, r.text.size(), least * 100);
        manifest += line;
        std::printf("%s", line);
    }
    // Any further argument leaves an existing manifest as it is, so a run over a few names cannot
    // replace the full list with a partial one.
    if (argc == 2) { // the whole library: its manifest too
        std::ofstream out(dir + "/manifest.txt", std::ios::binary);
        out << manifest;
    }
    return failures ? 1 : 0;
}
