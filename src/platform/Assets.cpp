/*
 * Reads an archive of files laid end to end behind a text index into a table sorted by path, and
 * answers lookups from that table. The constructor runs parse() once, and afterwards the table is
 * only read. Single-file lookups pass through find(), which normalises the path and searches by
 * halves; list() searches for a folder prefix instead. Entries are views into the archive, not
 * copies, so its memory must outlive the object and whatever read() and text() return.
 */
#include "platform/Assets.h"

#include "platform/Log.h"

#include <algorithm>
#include <charconv>

// Defined by the assembled archive (cmake/Assets.cmake).
extern "C" const uint8_t quadrel_assets_begin[];
extern "C" const uint8_t quadrel_assets_end[];

namespace platform {

namespace {

constexpr std::string_view SCHEME = "app:/";
constexpr std::string_view MAGIC = "QUADREL-ASSETS 1\n";

// Takes one line (without its line feed) off the front of rest.
std::optional<std::string_view> takeLine(std::string_view& rest) {
    // A last line without a line feed counts as missing, and rest is then left as it was.
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

std::optional<size_t> parseSize(std::string_view digits) {
    size_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first non-digit, so "12x" is caught by the end check; a number too
    // large for size_t is caught by ec.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// The package path without its scheme, or nothing for a path no packed file can have.
std::optional<std::string_view> normalise(std::string_view path) {
    if (path.starts_with(SCHEME)) path.remove_prefix(SCHEME.size());
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return std::nullopt;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        // An empty segment is refused only before a further slash: "a//b" fails here, while
        // "fonts/" passes and is looked up as it stands.
        if ((segment.empty() && end < path.size()) || segment == "." || segment == "..") return std::nullopt;
        start = end + 1;
    }
    return path;
}

} // namespace

Assets::Assets(std::span<const uint8_t> archive) {
    const char* problem = nullptr;
    _entries = parse(archive, problem);
    if (problem) Log::error("assets: malformed archive (%s)", problem);
}

std::vector<Assets::Entry> Assets::parse(std::span<const uint8_t> archive, const char*& problem) {
    const std::string_view all(reinterpret_cast<const char*>(archive.data()), archive.size());
    std::string_view rest = all;
    auto fail = [&problem](const char* why) {
        problem = why;
        return std::vector<Entry>{};
    };
    if (!rest.starts_with(MAGIC)) return fail("no header");
    rest.remove_prefix(MAGIC.size());
    const auto countLine = takeLine(rest);
    const auto count = countLine ? parseSize(*countLine) : std::nullopt;
    // Bounding the count by the archive's size keeps a damaged number from reserving a huge index.
    if (!count || *count > archive.size()) return fail("no file count");

    std::vector<std::pair<std::string_view, size_t>> index; // path, size
    index.reserve(*count);
    for (size_t i = 0; i < *count; ++i) {
        const auto line = takeLine(rest);
        // Only the first space separates, so a path may hold spaces: "12 a b.png" is 12 bytes at
        // "a b.png".
        const size_t space = line ? line->find(' ') : std::string_view::npos;
        const auto size = space != std::string_view::npos ? parseSize(line->substr(0, space)) : std::nullopt;
        if (!size) return fail("bad index line");
        index.emplace_back(line->substr(space + 1), *size);
    }
    // The data follow the index in the index's order.
    std::vector<Entry> entries;
    entries.reserve(index.size());
    // rest is the tail of all, so the difference is where the data start: 100 bytes with 40 left
    // gives 60.
    size_t offset = all.size() - rest.size();
    for (const auto& [path, size] : index) {
        // Written as a subtraction because offset + size could wrap round; offset never passes the
        // archive's end.
        if (size > archive.size() - offset) return fail("file beyond the end");
        entries.push_back({path, archive.subspan(offset, size)});
        offset += size;
    }
    // Sorting must wait until the offsets are given out in index order; find() and list() depend
    // on it.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

const Assets& Assets::Packed() {
    static const Assets packed(std::span<const uint8_t>(quadrel_assets_begin, quadrel_assets_end));
    return packed;
}

namespace {

// The packed bytes at path, or nothing with "no such file" in error.
std::optional<std::span<const uint8_t>> packedBytes(std::string_view path, std::string* error) {
    auto bytes = Assets::Packed().read(path);
    if (!bytes && error) *error = "no such file";
    return bytes;
}

} // namespace

std::optional<Bitmap> Assets::PackedPicture(std::string_view path, size_t maxPixels, std::string* error) {
    const auto bytes = packedBytes(path, error);
    if (!bytes) return std::nullopt;
    auto picture = Bitmap::decode(*bytes, maxPixels, true, error);
    // The source decodes with the same maxPixels, since Bitmap accepts remade pixels only at the
    // picture's present width and height.
    if (picture) picture->setSource(Bitmap::DecodeSource(*bytes, maxPixels));
    return picture;
}

std::optional<Bitmap> Assets::DeferredPicture(std::string_view path, std::function<void(const std::string&)> onFail,
                                              size_t maxPixels, std::string* error) {
    const auto bytes = packedBytes(path, error);
    if (!bytes) return std::nullopt;
    return Bitmap::decodeLater(*bytes, std::move(onFail), maxPixels, error);
}

const Assets::Entry* Assets::find(std::string_view path) const {
    const auto key = normalise(path);
    if (!key) return nullptr;
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), *key,
                                     [](const Entry& e, std::string_view k) { return e.path < k; });
    // The search gives the first path not below the key, which may be a different one, hence the
    // comparison.
    return it != _entries.end() && it->path == *key ? &*it : nullptr;
}

std::optional<std::span<const uint8_t>> Assets::read(std::string_view path) const {
    const Entry* e = find(path);
    if (!e) return std::nullopt;
    return e->bytes;
}

std::optional<std::string_view> Assets::text(std::string_view path) const {
    const Entry* e = find(path);
    if (!e) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(e->bytes.data()), e->bytes.size());
}

bool Assets::exists(std::string_view path) const { return find(path) != nullptr; }

std::vector<std::string> Assets::list(std::string_view folder) const {
    if (folder.starts_with(SCHEME)) folder.remove_prefix(SCHEME.size());
    std::string prefix(folder);
    // The slash keeps "font" from matching "fonts/a.ttf"; an empty prefix stays empty and matches
    // every path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    auto it = std::lower_bound(_entries.begin(), _entries.end(), std::string_view(prefix),
                               [](const Entry& e, std::string_view k) { return e.path < k; });
    // Paths sharing a prefix lie together in the sorted table, so the first mismatch ends the
    // listing.
    for (; it != _entries.end() && it->path.starts_with(prefix); ++it) out.emplace_back(it->path);
    return out;
}

} // namespace platform
