/*
 * Reads package files either from the packed archive or, once useFolder has set a folder, from
 * disk. A path first loses its "app:/" prefix and must then pass IsPlainPath before either source
 * is asked. ForEachIndexLine is the shared line reader for index texts and touches no file itself.
 */
#include "loader/ContentPackage.h"

#include "platform/Assets.h"
#include "platform/World.h"

#include <fstream>
#include <iterator>

namespace quadrel {

struct ContentPackage::State {
    std::string folder{};
};

ContentPackage::State& ContentPackage::state() { return platform::World::Get<State>(); }

// Walks the segments between slashes, so a leading, doubled or final "/" fails through its empty
// segment: "Object_/x.png" passes, "/x.png" and "Object_/" do not.
bool ContentPackage::IsPlainPath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::vector<uint8_t>> ContentPackage::read(std::string_view path) {
    // The prefix has to go before the check, because "app:" would itself pass as a plain segment
    // and become part of the file path.
    if (path.starts_with(PREFIX)) path.remove_prefix(PREFIX.size());
    if (!IsPlainPath(path)) return std::nullopt;
    if (state().folder.empty()) {
        auto bytes = platform::Assets::Packed().read(path);
        if (!bytes) return std::nullopt;
        return std::vector<uint8_t>(bytes->begin(), bytes->end());
    }
    std::ifstream in(state().folder + "/" + std::string(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ContentPackage::exists(std::string_view path) {
    if (path.starts_with(PREFIX)) path.remove_prefix(PREFIX.size());
    if (!IsPlainPath(path)) return false;
    if (state().folder.empty()) return platform::Assets::Packed().exists(path);
    return std::ifstream(state().folder + "/" + std::string(path), std::ios::binary).good();
}

// Takes effect with the next read, as no file is cached here; tables already parsed from the old
// source stay until they are replaced.
void ContentPackage::useFolder(std::string folder) { state().folder = std::move(folder); }

std::optional<std::string> ContentPackage::readText(std::string_view path) {
    auto bytes = read(path);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// The fields are views into index, and the vector is reused for the next line, so entry must copy
// what it wants to keep.
void ContentPackage::ForEachIndexLine(std::string_view index,
                                      const std::function<void(size_t, const std::vector<std::string_view>&)>& entry) {
    std::vector<std::string_view> fields;
    size_t number = 0;
    size_t start = 0;
    while (start <= index.size()) {
        size_t end = index.find('\n', start);
        if (end == index.npos) end = index.size();
        std::string_view line = index.substr(start, end - start);
        start = end + 1;
        // Counted before comments and empty lines are skipped, so the number matches the line in
        // the index file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        fields.clear();
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            // A tab at the end of a line yields a last empty field: "a<TAB>=<TAB>" has three
            // fields.
            fields.push_back(line.substr(from, tab == line.npos ? line.npos : tab - from));
            if (tab == line.npos) break;
            from = tab + 1;
        }
        entry(number, fields);
    }
}

} // namespace quadrel
