#pragma once
// One pending pick of a file by the player: polled by the frame loop, never
// waited for. The desktop's dialog (FilePicker) is one; tests hand in a fake.
#include <string>

namespace platform {

class IFilePick {
public:
    /// Where the pick stands.
    enum class State { Pending, Chosen, Cancelled, Failed };

    virtual ~IFilePick() = default;
    /// The state now; never blocks.
    virtual State poll() = 0;
    /// The chosen file (State::Chosen only).
    virtual std::string path() = 0;
    /// Why the pick failed, "" otherwise.
    virtual std::string error() = 0;
};

} // namespace platform
