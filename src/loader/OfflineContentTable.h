#pragma once
// The texts built into the program: folder lists, object lists and object
// texts of the built-in catalogue, keyed by their content address without the
// query. A value is an inline text or an embedded text file of the package.
//
// The table is data: it is read from the package file INDEX_PATH, one entry a
// line, fields separated by a tab, "#" starting a comment line:
//   FolderList_/A/<TAB>=<TAB>inline text, "\r" "\n" "\t" "\\" escaped
//   Object_/cube-2-2-2-8.txt/A/<TAB>@<TAB>Object_/A/cube-2-2-2-8.txt
// Paths are given below ContentServerBase, which is put in front when looking up.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quadrel {

class OfflineContentTable {
public:
    /// The package file the built-in table is read from.
    static constexpr std::string_view INDEX_PATH = "Catalogue/texts.txt";

    struct Entry {
        bool embedded = false;  ///< the text is the package file at text
        std::string text;       ///< the inline text, or the package path of the embedded one
    };

    /// The table in use: read from the package on first use (empty without an index file).
    static const OfflineContentTable& Instance();
    /// Replaces the table in use (null: read the package again on next use).
    static void use(std::shared_ptr<const OfflineContentTable> table);
    /// A table read from an index text; every faulty line is written to the error log and skipped.
    static std::shared_ptr<OfflineContentTable> Parse(std::string_view index);
    /// text as an inline value of an index line: "\r", "\n", "\t" and "\\" escaped (what Parse undoes).
    static std::string EscapeInline(std::string_view text);

    /// The text for a content address without query (exact, case-sensitive), or nothing.
    /// An embedded text is read from the package anew for each call.
    std::optional<std::string> find(std::string_view address) const;
    /// The entries, by path below ContentServerBase.
    const std::map<std::string, Entry, std::less<>>& entries() const { return _entries; }

    /// The lookup key of a text address: the part before its first "?" when that stands after
    /// the first character, else the whole address.
    static std::string_view LookupKey(std::string_view address);

private:
    std::map<std::string, Entry, std::less<>> _entries;
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
