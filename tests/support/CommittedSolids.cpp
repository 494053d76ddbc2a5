/*
 * Reads the committed solids' manifest and mesh texts from the source tree, afresh on each call.
 */
#include "support/CommittedSolids.h"

#include "support/TestFiles.h"

#include <sstream>

namespace quadrel {

namespace {

std::string fileOfSolids(const std::string& name) {
    return platform::TestFiles::read(platform::TestFiles::source("assets/Object_/solids/" + name));
}

} // namespace

std::vector<CommittedSolids::Entry> CommittedSolids::manifest() {
    std::vector<Entry> out;
    std::istringstream in(fileOfSolids("manifest.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        // Fields are separated by whitespace and read in this order; on a line that ends early the
        // remaining numbers stay 0.
        fields >> e.name >> e.px >> e.py >> e.pz >> e.cells >> e.surface >> e.inner;
        out.push_back(e);
    }
    return out;
}

std::string CommittedSolids::text(const std::string& name) { return fileOfSolids(name + ".txt"); }

} // namespace quadrel
