#pragma once
// Opens the game's named local stores ("quadrel/results", "quadrel/settings",
// "quadrel/achievements"). Main thread only. Store names are fixed by the code:
// lower-case letters, digits, '/', '-' and '_', not starting with '/'. Each
// store is one file under the data folder, its name with '/' turned into '-'
// plus ".store" ("quadrel/results" -> DIR/quadrel-results.store).
#include "platform/LocalStore.h"

#include <memory>
#include <string>

namespace platform {

class Stores {
public:
    /// Keeps file stores under dir (made if missing, and synced into its parent) from now on; stores opened before are
    /// forgotten here (their holders keep them). An empty dir is refused.
    static void setDataDir(const std::string& dir);
    /// Keeps memory stores from now on (tests); stores opened before are forgotten here.
    static void useMemory();
    /// The store called name, the same instance for the same name; nullptr (with an error
    /// log line) for an invalid name or one that would share another store's file. Before
    /// setDataDir or useMemory the store lives in memory only (with a warning).
    static std::shared_ptr<LocalStore> open(const std::string& name);
    /// Whether name may name a store.
    static bool isValidName(const std::string& name);
    /// The file name of store name inside the data folder.
    static std::string fileName(const std::string& name);
    /// The data folder, empty while stores are kept in memory.
    static const std::string& dataDir();
};

} // namespace platform
