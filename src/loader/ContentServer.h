#pragma once
// Where the content server lives. Every content address is the setting
// ContentServerBase (an absolute http address ending in "/") followed by a
// path of the server's scheme; the built-in copies are keyed by these full
// addresses. The default is an address on this machine that nothing listens
// on, so a fresh install runs on its built-in content alone.
#include <string>
#include <string_view>

namespace quadrel {

class ContentServer {
public:
    static constexpr const char* DEFAULT_CONTENT_SERVER_BASE = "http://127.0.0.1:9/";

    /// The content server's base address.
    static const std::string& ContentServerBase();
    /// Sets the base address (before the first loader is made).
    static void setContentServerBase(std::string base);
    /// The address of a sound file: ContentServerBase + "Media_/" + file.
    static std::string MediaAddress(std::string_view file);

private:
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
