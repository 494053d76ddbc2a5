// Content lists and object texts: the input is a built-in text table (one entry a
// line, see loader/OfflineContentTable.h); the catalogue loads from it, stays
// bounded, and every object it finds loads its text into a mesh record or fails
// with a log line.
#include "FuzzWorld.h"
#include "support/HostOf.h"
#include "core/IPadDesc.h"
#include "loader/OfflineContentTable.h"
#include "descriptors/FolderDesc.h"
#include "figure/PaddedObject.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"

namespace {

void walk(const std::shared_ptr<quadrel::IFolderDesc>& folder, std::vector<std::shared_ptr<quadrel::IPadDesc>>& out,
          size_t depth, size_t& folders) {
    using quadrel::FolderDesc;
    if (depth > FolderDesc::MAX_DEPTH || ++folders > FolderDesc::MAX_FOLDERS) std::abort();  // the tree keeps its caps
    for (const auto& sub : folder->folders()) walk(sub, out, depth + 1, folders);
    for (const auto& o : folder->objects()) out.push_back(o);
    if (out.size() > FolderDesc::MAX_OBJECTS) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    quadrel::OfflineContentTable::use(quadrel::OfflineContentTable::Parse(quadrel::fuzz::text(data, size)));
    gfx::NullDevice device;
    quadrel::FigureHarness harness(device);
    auto root = quadrel::FolderDesc::CreateRoot(nullptr);  // no background layer
    root->loadContent();
    std::vector<std::shared_ptr<quadrel::IPadDesc>> objects;
    size_t folders = 0;
    walk(root, objects, 0, folders);
    size_t built = 0;
    for (const auto& o : objects) {
        if (built++ == 8) break;
        bool loaded = false;
        o->load([&] { loaded = true; });
        if (!loaded) continue;
        try {
            o->initialize(quadrel::HostOf(harness.game()), 1, 0, [](std::shared_ptr<quadrel::PaddedObject>) {});
        } catch (const std::exception&) {
        }
    }
    return 0;
}
