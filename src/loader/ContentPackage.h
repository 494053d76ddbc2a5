#pragma once
// The files of the application package that the content side reads: the
// built-in tables' index texts, embedded texts and packaged pictures. They come
// from the archive packed into the executable; a test can point the package at
// a folder on disk instead.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class ContentPackage {
public:
    /// The package prefix of file addresses.
    static constexpr std::string_view PREFIX = "app:/";

    /// The bytes of the package file at path ("app:/Object_/A/x.png" or "Object_/A/x.png"),
    /// or nothing when there is none or the path is not a plain package path.
    static std::optional<std::vector<uint8_t>> read(std::string_view path);
    /// Whether read(path) finds a file, without reading it.
    static bool exists(std::string_view path);
    /// The package file at path as text, or nothing (as read()).
    static std::optional<std::string> readText(std::string_view path);
    /// Calls entry(lineNumber, fields) for every entry of a built-in index text: lines end
    /// in LF (a CR before it is dropped), empty lines and lines starting with "#" are no
    /// entries, and fields are separated by tabs. Line numbers count from 1.
    static void ForEachIndexLine(std::string_view index,
                                 const std::function<void(size_t, const std::vector<std::string_view>&)>& entry);
    /// Reads the package from folder (a test aid); an empty folder goes back to the packed archive.
    static void useFolder(std::string folder);
    /// True for a relative path of plain segments: no "..", "." or empty segment, no backslash or NUL.
    static bool IsPlainPath(std::string_view path);

private:
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
