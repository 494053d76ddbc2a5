#pragma once
// The picture table built into the program: `Mapping` sends the query-less
// form of a stamped picture address of the built-in catalogue to a server
// address without query. A self row (a key mapped to itself) stands for one
// picture file of the package at PackagedImagePath; an alias row maps to the
// key of a self row, so every lookup ends after one step.
//
// The table is data: it is read from the package file INDEX_PATH, one row a
// line, key and value separated by a tab, "#" starting a comment line, both
// given below ContentServerBase:
//   Object_/cube.icon.png/Shapes/<TAB>Object_/cube.icon.png/Shapes/
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quadrel {

class BitmapLoaderHelper {
public:
    /// The package file the built-in table is read from.
    static constexpr std::string_view INDEX_PATH = "Catalogue/pictures.txt";

    /// The table in use: read from the package on first use (empty without an index file).
    static const BitmapLoaderHelper& Instance();
    /// Replaces the table in use (null: read the package again on next use).
    static void use(std::shared_ptr<const BitmapLoaderHelper> table);
    /// A table read from an index text; a faulty row (also an alias to no self row) is
    /// written to the error log and skipped.
    static std::shared_ptr<BitmapLoaderHelper> Parse(std::string_view index);

    /// The mapped address for a query-less picture address (exact, case-sensitive), or nothing.
    std::optional<std::string> map(std::string_view address) const;
    /// The rows, by path below ContentServerBase.
    const std::map<std::string, std::string, std::less<>>& Mapping() const { return _mapping; }

    /// The package file of a mapped address: "Object_/" + FolderPath + "/" + file, or
    /// "Object_/" + file for an empty FolderPath; nothing when the address has no such form.
    static std::optional<std::string> PackagedImagePath(std::string_view address);

private:
    std::map<std::string, std::string, std::less<>> _mapping;
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
