/*
 * Answers content addresses from a table parsed out of a package index. Instance loads and keeps
 * the table on first need, Parse checks each line, and find strips the server base and returns the
 * inline text or reads the embedded file. Callers with a stamped address need LookupKey first,
 * since find compares the whole rest of the address.
 */
#include "loader/OfflineContentTable.h"

#include "core/TraceSink.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "platform/World.h"

#include <vector>

namespace quadrel {

struct OfflineContentTable::State {
    std::shared_ptr<const OfflineContentTable> instance{};
};

OfflineContentTable::State& OfflineContentTable::state() { return platform::World::Get<State>(); }

namespace {

// Undoes the escapes of an inline text; false for an unknown or unfinished escape.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and makes the text invalid.
        if (++i == in.size()) return false;
        switch (in[i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

const OfflineContentTable& OfflineContentTable::Instance() {
    if (!state().instance) {
        auto index = ContentPackage::readText(INDEX_PATH);
        // A missing index also stores a table, an empty one, so the package is not asked again
        // until use(nullptr) clears it.
        state().instance = index ? Parse(*index) : std::make_shared<OfflineContentTable>();
    }
    // The reference is good only while this table lives; use() may release it.
    return *state().instance;
}

void OfflineContentTable::use(std::shared_ptr<const OfflineContentTable> table) { state().instance = std::move(table); }

// Line feeds and tabs would otherwise split the index line, and a final CR would be dropped. The
// backslash is escaped too, so that a literal backslash followed by "n" does not come back as a
// line feed.
std::string OfflineContentTable::EscapeInline(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    return out;
}

std::shared_ptr<OfflineContentTable> OfflineContentTable::Parse(std::string_view index) {
    auto table = std::make_shared<OfflineContentTable>();
    ContentPackage::ForEachIndexLine(index, [&](size_t number, const std::vector<std::string_view>& fields) {
        std::string why;
        Entry entry;
        if (fields.size() != 3 || fields[0].empty())
            why = "needs a path, a kind and a value separated by tabs";
        else if (fields[1] == "@") {
            entry.embedded = true;
            entry.text = std::string(fields[2]);
            if (!ContentPackage::IsPlainPath(entry.text)) why = "the embedded file is no plain package path";
        } else if (fields[1] != "=")
            why = "the kind is neither \"=\" nor \"@\"";
        else if (!unescape(fields[2], entry.text))
            why = "the inline text has a bad escape";
        // Only accepted lines are in the table, so the first valid line for a path wins and a
        // faulty one does not block a later one.
        if (why.empty() && table->_entries.count(fields[0])) why = "the path is listed twice";
        if (!why.empty()) {
            TraceSink::Write("error in the built-in text table, line " + std::to_string(number) + ": " + why);
            return;
        }
        table->_entries.emplace(std::string(fields[0]), std::move(entry));
    });
    return table;
}

std::string_view OfflineContentTable::LookupKey(std::string_view address) {
    const size_t q = address.find('?');
    // The result is a view into address. "A/?rnd=5" gives "A/", while "?rnd=5" is returned whole.
    return q != address.npos && q > 0 ? address.substr(0, q) : address;
}

std::optional<std::string> OfflineContentTable::find(std::string_view address) const {
    const std::string& base = ContentServer::ContentServerBase();
    if (!address.starts_with(base)) return std::nullopt;
    // Keys are stored without the base, so the table stays usable when the base changes.
    auto it = _entries.find(address.substr(base.size()));
    if (it == _entries.end()) return std::nullopt;
    if (!it->second.embedded) return it->second.text;
    // Parse checks only the form of the path, so a missing file first shows up here and is logged
    // at each lookup.
    auto bytes = ContentPackage::read(it->second.text);
    if (!bytes) {
        TraceSink::Write("error loading file " + std::string(address) + "\nthe built-in file " + it->second.text +
                          " is missing");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

} // namespace quadrel
