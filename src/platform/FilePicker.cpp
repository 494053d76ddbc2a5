/*
 * The constructor starts a dialog program and leaves a worker thread to turn its answer into one
 * final state. Each outcome goes through finish(), which stores state, path and error under _mutex
 * and wakes waitSettled(). The state leaves Pending at most once, so path() and error() no longer
 * change after that.
 */
#include "platform/FilePicker.h"

#include "platform/ChildProcess.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

bool FilePicker::IsPictureName(const std::string& name) {
    const std::string l = lower(baseName(name));
    return endsWith(l, ".jpg") || endsWith(l, ".jpeg") || endsWith(l, ".png");
}

std::vector<std::string> FilePicker::DialogArgv(const std::string& exe) {
    // The two programs order a filter differently: kdialog wants the patterns before the '|',
    // zenity the label. A program with any other name gets zenity's arguments.
    if (baseName(exe) == "kdialog")
        return {exe, "--getopenfilename", ".", "*.jpg *.JPG *.jpeg *.JPEG *.png *.PNG|Images"};
    return {exe, "--file-selection", "--title=Images",
            "--file-filter=Images | *.jpg *.JPG *.Jpg *.jpeg *.JPEG *.png *.PNG *.Png"};
}

FilePicker::FilePicker(const std::string& searchPath) {
    std::string exe = ChildProcess::FindExecutable("zenity", searchPath);
    if (exe.empty()) exe = ChildProcess::FindExecutable("kdialog", searchPath);
    if (exe.empty()) {
        finish(State::Failed, "", "no file dialog program (zenity or kdialog) was found");
        return;
    }
    _child = ChildProcess::Start(DialogArgv(exe), true);
    if (!_child) {
        finish(State::Failed, "", "the file dialog " + exe + " could not be started");
        return;
    }
    ChildProcess* child = _child.get();
    _worker = std::thread([this, child] {
        std::string answer = child->readStdout(MAX_ANSWER + 1);
        const int code = child->wait();
        // A non-zero exit counts as a cancel even if the tool itself failed, and nothing is
        // logged.
        if (code != 0) return finish(State::Cancelled, "", "");
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
        if (answer.empty()) return finish(State::Cancelled, "", "");
        // Up to 4097 bytes were asked for, so a 4096-byte name with its newline still fits once
        // the newline is stripped, while a longer name is caught here.
        if (answer.size() > MAX_ANSWER || answer.find('\n') != std::string::npos)
            return finish(State::Failed, "", "the file dialog answered something that is not one file name");
        // The name is checked again because the dialog's filter alone does not guarantee a
        // picture.
        if (!IsPictureName(answer))
            return finish(State::Failed, "", "the chosen file is not a JPEG or PNG picture: " + answer);
        finish(State::Chosen, answer, "");
    });
}

FilePicker::~FilePicker() {
    // Once the state is settled the worker has already waited for the child, so only a pending one
    // is terminated. The worker uses _child and this, so it is joined before the members go.
    if (_child && poll() == State::Pending) _child->terminate();
    if (_worker.joinable()) _worker.join();
}

void FilePicker::finish(State state, std::string path, std::string error) {
    if (!error.empty()) Log::error("FilePicker: %s", error.c_str());
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _state = state;
        _path = std::move(path);
        _error = std::move(error);
    }
    _settled.notify_all();
}

FilePicker::State FilePicker::poll() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

FilePicker::State FilePicker::waitSettled(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(_mutex);
    // The predicate covers spurious wakeups and an answer that came before this call; after a
    // timeout the result is still Pending.
    _settled.wait_for(lock, limit, [this] { return _state != State::Pending; });
    return _state;
}

std::string FilePicker::path() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

std::string FilePicker::error() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _error;
}

} // namespace platform
