/*
 * Opens and closes the platform world around one input, and turns its raw bytes into text or
 * fields.
 */
#include "FuzzWorld.h"

#include "platform/Log.h"
#include "platform/Stores.h"
#include "platform/World.h"

namespace quadrel::fuzz {

Input::Input() {
    platform::Log::setLevel(platform::Log::Level::Off);
    platform::World::Begin();
    platform::Stores::useMemory();
}

Input::~Input() { platform::World::End(); }

// The view borrows data, which must outlive it.
std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

std::vector<std::string> split(std::string_view text, std::string_view separator, size_t limit) {
    std::vector<std::string> parts;
    // With limit 2, "a,b,c" cut at "," gives "a" and "b,c"; limit 0 or 1 returns the text whole.
    while (parts.size() + 1 < limit) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

} // namespace quadrel::fuzz
