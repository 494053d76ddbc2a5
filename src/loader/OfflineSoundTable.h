#pragma once
// The sound clips built into the program: the 40 MP3 files of the sound
// table, keyed by their whole server address (ContentServerBase + "Media_/" +
// file), with the bytes read from the packed assets ("app:/Media_/<file>").
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quadrel {

class OfflineSoundTable {
public:
    static constexpr size_t COUNT = 40;

    /// The files of the table, in table order.
    static const std::array<std::string_view, COUNT>& Files();
    /// The built-in bytes of the clip at address (exact, case-sensitive, query included), or nothing.
    static std::optional<std::span<const uint8_t>> Find(std::string_view address);
};

} // namespace quadrel
