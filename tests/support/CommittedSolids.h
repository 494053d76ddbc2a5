#pragma once
// The solid objects committed under assets/Object_/solids/: their manifest and
// their mesh texts, as the tests of the solids and of the cut figure read them.
#include <string>
#include <vector>

namespace quadrel {

class CommittedSolids {
public:
    /// One manifest line: the solid's name, its pad grid and its cell counts.
    struct Entry {
        std::string name;
        int px = 0, py = 0, pz = 0, cells = 0, surface = 0, inner = 0;
    };

    /// The manifest's entries in order, comment lines left out.
    static std::vector<Entry> manifest();
    /// The committed mesh text of the solid name; empty when there is none.
    static std::string text(const std::string& name);
};

} // namespace quadrel
