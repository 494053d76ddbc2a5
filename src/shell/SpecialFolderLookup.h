#pragma once
// Finds the special folder that dresses a choice screen: starting at the
// browser's active folder and going up through the parents, the first folder
// that holds a special folder of one of the names; within one folder the names
// are tried in the given order.
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IFolderDesc;

class SpecialFolderLookup {
public:
    /// The special folder found and the folder that holds it (both null when none).
    struct Found {
        std::shared_ptr<IFolderDesc> folder;
        IFolderDesc* holder = nullptr;
    };
    /// Looks up names from start upwards.
    static Found find(IFolderDesc* start, const std::vector<std::string>& names);
};

} // namespace quadrel
