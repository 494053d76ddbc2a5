#pragma once
// The files the game carries, packed into the executable at build time from
// the repository's assets/ folder (cmake/Assets.cmake).
//
// Files are addressed by package path, "app:/fonts/DejaVuSans.ttf" or just
// "fonts/DejaVuSans.ttf". A lookup is an exact match against the packed index:
// it never touches the file system, and a path with "..", "." or empty
// segments, a leading "/" or a backslash is simply not found.
#include "platform/Bitmap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Assets {
public:
    /// Reads an archive in the packed format; a malformed one gives no files and a debug-log line.
    explicit Assets(std::span<const uint8_t> archive);
    /// The archive linked into this executable.
    static const Assets& Packed();
    /// The picture packed at path, decoded as Bitmap::decode does (at most maxPixels, scaled down when over),
    /// with the packed file as the source of its pixels, so that they may be let go and decoded again.
    /// Nothing on failure, with the reason in error ("no such file" when nothing is packed there).
    static std::optional<Bitmap> PackedPicture(std::string_view path, size_t maxPixels = Bitmap::DEFAULT_MAX_PIXELS,
                                               std::string* error = nullptr);
    /// The picture packed at path with its size read from the header at once and its pixels decoded when they
    /// are first read (Bitmap::decodeLater: damage found then goes to onFail), so that they may be let go and
    /// decoded again too. Nothing when the header is refused, the reason in error ("no such file" when
    /// nothing is packed there).
    static std::optional<Bitmap> DeferredPicture(std::string_view path,
                                                 std::function<void(const std::string&)> onFail = {},
                                                 size_t maxPixels = Bitmap::DEFAULT_MAX_PIXELS,
                                                 std::string* error = nullptr);

    /// The bytes of the file at path, or nothing when there is no such file.
    std::optional<std::span<const uint8_t>> read(std::string_view path) const;
    /// The file at path as text (its bytes unchanged), or nothing.
    std::optional<std::string_view> text(std::string_view path) const;
    /// Whether a file is packed at path.
    bool exists(std::string_view path) const;
    /// Package paths (without "app:/") of every file under folder ("" for all), sorted.
    std::vector<std::string> list(std::string_view folder) const;
    /// Number of packed files.
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::string_view path;
        std::span<const uint8_t> bytes;
    };
    static std::vector<Entry> parse(std::span<const uint8_t> archive, const char*& problem);
    const Entry* find(std::string_view path) const;
    std::vector<Entry> _entries; // sorted by path
};

} // namespace platform
