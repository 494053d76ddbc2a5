#include "shell/SpecialFolderLookup.h"

#include "core/IFolderDesc.h"

namespace quadrel {

SpecialFolderLookup::Found SpecialFolderLookup::find(IFolderDesc* start, const std::vector<std::string>& names) {
    // The bound guards a faulty catalogue whose parents form a ring.
    int depth = 0;
    for (IFolderDesc* f = start; f && depth < 1000; f = f->parent(), ++depth)
        for (const auto& name : names)
            if (auto special = f->getSpecialFolder(name)) return {std::move(special), f};
    return {};
}

} // namespace quadrel
