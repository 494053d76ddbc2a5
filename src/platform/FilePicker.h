#pragma once
// The desktop's file-open dialog for a picture: zenity or kdialog run as a
// child process without a shell, filtered to JPEG and PNG in any letter case.
// The answer is read on a worker thread (at most 4096 bytes), so the frame
// loop only polls and never waits for the player.
#include "platform/IFilePick.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class ChildProcess;

class FilePicker : public IFilePick {
public:
    using State = IFilePick::State;

    /// Longest answer read from the dialog.
    static constexpr size_t MAX_ANSWER = 4096;

    /// Whether name ends in .jpg, .jpeg or .png, in any letter case.
    static bool IsPictureName(const std::string& name);
    /// The argument list that opens the dialog program at exe (zenity or kdialog by its file name).
    static std::vector<std::string> DialogArgv(const std::string& exe);

    /// Opens the first dialog program found on searchPath; Failed (with a log line) when there is none.
    explicit FilePicker(const std::string& searchPath);
    /// Closes a dialog still open and waits for the worker.
    ~FilePicker() override;
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    /// The state now; never blocks.
    State poll() override;
    /// Waits until the dialog has answered or limit has passed and gives the state then; for tools
    /// and tests that have no frame loop to poll from.
    State waitSettled(std::chrono::milliseconds limit);
    /// The chosen file (State::Chosen only).
    std::string path() override;
    /// Why the pick failed, "" otherwise.
    std::string error() override;

private:
    void finish(State state, std::string path, std::string error);

    std::mutex _mutex;
    std::condition_variable _settled;
    State _state = State::Pending;
    std::string _path;
    std::string _error;
    std::unique_ptr<ChildProcess> _child;
    std::thread _worker;
};

} // namespace platform
