/*
 * Finds built-in sound bytes by server address. Find removes the current media prefix, accepts the
 * rest only if it equals a name from Files, and then reads that name from the packed assets.
 */
#include "loader/OfflineSoundTable.h"

#include "loader/ContentServer.h"
#include "platform/Assets.h"

#include <algorithm>
#include <string>

namespace quadrel {

const std::array<std::string_view, OfflineSoundTable::COUNT>& OfflineSoundTable::Files() {
    // More than COUNT names do not compile, but fewer would leave empty names at the end, and an
    // empty name would match an address that stops right after the prefix. Change COUNT together
    // with the list.
    static constexpr std::array<std::string_view, COUNT> files{
        "music-main.mp3",          "New-Pads-1.mp3",          "New-Pads-2.mp3",
        "New-Pads-3.mp3",          "New-Pads-4.mp3",          "New-Pads-5.mp3",
        "Pad-Falling-In-Water.mp3", "Pad-Falling-On-Table.mp3", "Set-Pad-In-Figure.mp3",
        "Stylus-Fan.mp3",          "Successful-Ending.mp3",   "Correct-Pad-1.mp3",
        "Correct-Pad-2.mp3",       "Correct-Pad-3.mp3",       "Correct-Pad-4.mp3",
        "Correct-Pad-5.mp3",       "Correct-Pad-6.mp3",       "Correct-Pad-7.mp3",
        "Fastpad-Effect.mp3",      "Wrong-Pad.mp3",           "Pad-Missed-1.mp3",
        "Countdown-01.mp3",        "Game-Over-01.mp3",        "SFX-Volume.mp3",
        "Getting-Gold-Star-01.mp3", "Getting-Gold-Star-02.mp3", "Getting-Gold-Star-03.mp3",
        "Getting-Gold-Star-04.mp3", "Achievement-record.mp3",  "Achievement-Exp1.mp3",
        "Achievement-Exp2.mp3",    "Achievement-Exp3.mp3",    "Achievement-score.mp3",
        "Achievement-pads.mp3",    "Achievement-4stars.mp3",  "Achievement-gstars.mp3",
        "Achievement-score0.mp3",  "Achievement-pads0.mp3",   "Achievement-4stars0.mp3",
        "Achievement-gstars0.mp3",
    };
    return files;
}

std::optional<std::span<const uint8_t>> OfflineSoundTable::Find(std::string_view address) {
    // An empty file name yields just the prefix, which keeps this in step with how MediaAddress
    // builds addresses.
    std::string prefix = ContentServer::MediaAddress("");
    if (!address.starts_with(prefix)) return std::nullopt;
    std::string_view file = address.substr(prefix.size());
    const auto& files = Files();
    // The match covers the whole rest, so "Wrong-Pad.mp3" is found but "Wrong-Pad.mp3?rnd=1" is
    // not.
    if (std::find(files.begin(), files.end(), file) == files.end()) return std::nullopt;
    return platform::Assets::Packed().read(std::string("Media_/") + std::string(file));
}

} // namespace quadrel
