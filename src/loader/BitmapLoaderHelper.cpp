/*
 * Translates content addresses to those of pictures in the package, and such addresses to package
 * paths. The table is parsed from a text index on first use and kept in the current world. A self
 * row, whose key equals its value, stands for a packaged file, and an alias row leads to a self
 * row. Bad rows are reported and skipped, so the rest of the table still works.
 */
#include "loader/BitmapLoaderHelper.h"

#include "core/TraceSink.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "platform/World.h"

#include <vector>

namespace quadrel {

struct BitmapLoaderHelper::State {
    std::shared_ptr<const BitmapLoaderHelper> instance{};
};

BitmapLoaderHelper::State& BitmapLoaderHelper::state() { return platform::World::Get<State>(); }

const BitmapLoaderHelper& BitmapLoaderHelper::Instance() {
    // An unreadable index leaves an empty table in place, so map finds nothing and the index is
    // not read again. Passing null to use makes the next call load it anew.
    if (!state().instance) {
        auto index = ContentPackage::readText(INDEX_PATH);
        state().instance = index ? Parse(*index) : std::make_shared<BitmapLoaderHelper>();
    }
    return *state().instance;
}

void BitmapLoaderHelper::use(std::shared_ptr<const BitmapLoaderHelper> table) { state().instance = std::move(table); }

std::shared_ptr<BitmapLoaderHelper> BitmapLoaderHelper::Parse(std::string_view index) {
    struct Row {
        size_t line;
        std::string key, value;
    };
    // Rows are collected first because an alias may stand before its self row in the index.
    std::vector<Row> rows;
    auto fault = [](size_t line, const std::string& why) {
        TraceSink::Write("error in the built-in picture table, line " + std::to_string(line) + ": " + why);
    };
    ContentPackage::ForEachIndexLine(index, [&](size_t number, const std::vector<std::string_view>& fields) {
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
            fault(number, "needs a key and a value separated by one tab");
        else
            rows.push_back({number, std::string(fields[0]), std::string(fields[1])});
    });

    auto table = std::make_shared<BitmapLoaderHelper>();
    for (const Row& row : rows)   // self rows first, so aliases can be checked against them
        if (row.key == row.value) {
            // emplace keeps the first entry for a key, so a repeated row is reported and changes
            // nothing.
            if (!PackagedImagePath(row.key))
                fault(row.line, "the address names no package file");
            else if (!table->_mapping.emplace(row.key, row.value).second)
                fault(row.line, "the key is listed twice");
        }
    for (const Row& row : rows)
        if (row.key != row.value) {
            // With rows A to A and B to A, a row C to B is refused: B is either not yet in the
            // table or maps to A instead of itself. Chains therefore fail in either order, and one
            // lookup is enough.
            auto target = table->_mapping.find(row.value);
            if (target == table->_mapping.end() || target->first != target->second)
                fault(row.line, "the alias points to no self row");
            else if (!table->_mapping.emplace(row.key, row.value).second)
                fault(row.line, "the key is listed twice");
        }
    return table;
}

std::optional<std::string> BitmapLoaderHelper::map(std::string_view address) const {
    const std::string& base = ContentServer::ContentServerBase();
    if (!address.starts_with(base)) return std::nullopt;
    // Keys are stored without the server base: it is cut off for the lookup and put back before
    // the result.
    auto it = _mapping.find(address.substr(base.size()));
    if (it == _mapping.end()) return std::nullopt;
    return base + it->second;
}

std::optional<std::string> BitmapLoaderHelper::PackagedImagePath(std::string_view address) {
    // The segment after "Object_" is the file name, the next one the folder path.
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (true) {
        const size_t slash = address.find('/', start);
        segments.push_back(address.substr(start, slash == address.npos ? address.npos : slash - start));
        if (slash == address.npos) break;
        start = slash + 1;
    }
    // For "x/Object_/cat.png/pets" the match at i = 1 gives "Object_/pets/cat.png"; an empty
    // folder segment gives "Object_/cat.png". Writing i + 2 on the left avoids an unsigned wrap
    // when there are fewer than two segments.
    for (size_t i = 0; i + 2 < segments.size(); ++i) {
        if (segments[i] != "Object_") continue;
        const std::string_view file = segments[i + 1], folder = segments[i + 2];
        std::string path = "Object_/";
        if (!folder.empty()) path += std::string(folder) + "/";
        path += file;
        // The first match decides: a path refused here ends the search, even if another "Object_"
        // follows.
        if (!ContentPackage::IsPlainPath(path)) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

} // namespace quadrel
