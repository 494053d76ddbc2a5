/*
 * Hands out one shared store per file name and remembers it in a registry slot of the current
 * world. The mode chosen by setDataDir or useMemory decides which kind of store open makes. Both
 * calls clear the table, so call them before opening stores that should follow the new mode.
 */
#include "platform/Stores.h"

#include "platform/FileStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"

#include <map>

namespace platform {

namespace {

enum class Mode { Unset, Memory, Files };

struct Registry {
    Mode mode = Mode::Unset;
    std::string dir;
    std::map<std::string, std::shared_ptr<LocalStore>> byFile;   // keyed by file name
};

Registry& registry() { return World::Get<Registry>(); }

} // namespace

void Stores::setDataDir(const std::string& dir) {
    if (dir.empty()) {
        Log::error("stores: an empty data folder was given; keeping the current one");
        return;
    }
    std::string error;
    if (!FileStore::createFolders(dir, error))
        Log::error("stores: the data folder %s is not sound (%s)", dir.c_str(), error.c_str());
    Registry& r = registry();
    r.mode = Mode::Files;
    // open adds its own slash, so trailing ones go: "/data//" becomes "/data", while a lone "/"
    // stays.
    r.dir = dir;
    while (r.dir.size() > 1 && r.dir.back() == '/') r.dir.pop_back();
    r.byFile.clear();
}

void Stores::useMemory() {
    Registry& r = registry();
    r.mode = Mode::Memory;
    r.dir.clear();
    r.byFile.clear();
}

// The reference points into the registry slot, so its text changes with the mode and it dangles
// once the world ends.
const std::string& Stores::dataDir() { return registry().dir; }

bool Stores::isValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // With capitals refused, no two accepted names differ by case alone, which some file
        // systems would treat as one file.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Stores::fileName(const std::string& name) {
    std::string file = name;
    for (char& c : file)
        if (c == '/') c = '-';
    return file + ".store";
}

std::shared_ptr<LocalStore> Stores::open(const std::string& name) {
    if (!isValidName(name)) {
        Log::error("stores: refused the store name \"%s\" (lower-case letters, digits, '/', '-', '_' only, "
                   "not starting with '/')", name.c_str());
        return nullptr;
    }
    Registry& r = registry();
    const std::string file = fileName(name);
    auto it = r.byFile.find(file);
    if (it != r.byFile.end()) {
        // Different names can meet in one file: "a/b" and "a-b" both give "a-b.store". The first
        // one opened keeps it.
        if (it->second->name() == name) return it->second;
        Log::error("stores: refused the store name \"%s\", it would share the file %s with \"%s\"",
                   name.c_str(), file.c_str(), it->second->name().c_str());
        return nullptr;
    }
    std::shared_ptr<LocalStore> store;
    if (r.mode == Mode::Files) {
        store = std::make_shared<FileStore>(name, r.dir + "/" + file);
    } else {
        if (r.mode == Mode::Unset)
            Log::warn("stores: no data folder set, the store \"%s\" is kept in memory only", name.c_str());
        store = std::make_shared<MemoryStore>(name);
    }
    // Memory stores are registered too, so a second open finds the same data. The table shares
    // ownership and keeps a store alive without other holders.
    r.byFile.emplace(file, store);
    return store;
}

} // namespace platform
