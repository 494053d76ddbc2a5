// Content lists and object texts: the input is a built-in text table (one entry a
// line, see loader/OfflineContentTable.h); the catalogue loads from it, stays
// bounded, and every object it finds loads its text into a mesh record or fails
// with a log line.
#include "FuzzWorld.h"
#include "IPadDesc.h"
#include "loader/OfflineContentTable.h"
#include "pads/FolderDesc.h"
#include "pads/PaddedObject.h"
#include "support/FigureHarness.h"
#include "support/NullDevice.h"

namespace {

void walk(const std::shared_ptr<quadrel::IFolderDesc>& folder, std::vector<std::shared_ptr<quadrel::IPadDesc>>& out,
          int depth) {
    if (depth > 64) std::abort();  // the tree must stay bounded
    for (const auto& sub : folder->folders()) walk(sub, out, depth + 1);
    for (const auto& o : folder->objects()) out.push_back(o);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    quadrel::OfflineContentTable::use(quadrel::OfflineContentTable::Parse(quadrel::fuzz::text(data, size)));
    gfx::NullDevice device;
    quadrel::FigureHarness harness(device);
    auto root = quadrel::FolderDesc::CreateRoot();
    root->loadContent();
    std::vector<std::shared_ptr<quadrel::IPadDesc>> objects;
    walk(root, objects, 0);
    size_t built = 0;
    for (const auto& o : objects) {
        if (built++ == 8) break;
        bool loaded = false;
        o->load([&] { loaded = true; });
        if (!loaded) continue;
        try {
            o->initialize(1, 0, [](std::shared_ptr<quadrel::PaddedObject>) {});
        } catch (const std::exception&) {
        }
    }
    return 0;
}
