/*
 * Asks SDL about the system, with fixed defaults when it gives no answer, and runs helper programs
 * for links and file dialogs. browseForFile starts a child process and a thread that reads its
 * answer, checks it with chosenPath and posts the callback to the main thread's queue. Those
 * lambdas share ownership of the _closing flag, so a result still queued when the Device is
 * destroyed can read it and skip its callback. Finished threads are joined by the next
 * browseForFile or by the destructor.
 */
#include "platform/Device.h"

#include "platform/ChildProcess.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// A dialog prints one path; anything longer than this is not one.
constexpr size_t MAX_DIALOG_OUTPUT = 16 * 1024;

std::string searchPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

// Strips the spaces around each piece and drops blank ones: "*.jpg; ;*.png " gives "*.jpg" and
// "*.png".
std::vector<std::string> splitPatterns(const std::string& patterns) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        size_t b = p.find_first_not_of(' '), e = p.find_last_not_of(' ');
        if (b != std::string::npos) out.push_back(p.substr(b, e - b + 1));
        start = end + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

// The chosen path from a dialog's exit code and output, or nothing for a cancel.
std::optional<std::string> chosenPath(int exitCode, std::string out) {
    if (exitCode != 0) return std::nullopt;  // the player cancelled, or the tool failed
    // browseForFile asks for one byte more than the limit, so an overlong answer shows up here as
    // 16385 bytes instead of passing as a shortened path.
    if (out.size() > MAX_DIALOG_OUTPUT) {
        Log::warn("file dialog: answer longer than %zu bytes, taken as cancelled", MAX_DIALOG_OUTPUT);
        return std::nullopt;
    }
    // Takes off one line ending, '\n' before '\r', so "/a/b.png\r\n" becomes "/a/b.png". A newline
    // left after that means more than one line and is refused below.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (out.empty() || out[0] != '/' || out.find('\n') != std::string::npos ||
        out.find('\0') != std::string::npos) {
        Log::warn("file dialog: answer is not one absolute path, taken as cancelled");
        return std::nullopt;
    }
    return out;
}

bool isUrlChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminating zero of its string, so a zero byte has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

} // namespace

Device::Device(MainQueue& queue) : _queue(queue) {}

Device::~Device() {
    *_closing = true;
    // With the flag already set, a thread that ends because of terminate() posts nothing. The join
    // must come before the Dialog is freed, because its thread works through a raw pointer to it.
    for (auto& dialog : _dialogs) {
        dialog->process->terminate();
        dialog->thread.join();
    }
}

std::string Device::osName() const { return SDL_GetPlatform(); }

ScreenSize Device::screenResolution() const {
    SDL_DisplayMode mode;
    // The order matters: mode is uninitialised until SDL_GetDesktopDisplayMode succeeds, so its
    // size is tested last.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return {mode.w, mode.h};
    return DEFAULT_SCREEN;
}

double Device::screenDpi() const {
    float diagonal = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
        return diagonal;
    return DEFAULT_DPI;
}

// Cuts the encoding or modifier off at the first '.' or '@', then turns '_' into '-':
// "sr_RS@latin" becomes "sr_RS", then "sr-RS". One character outside ASCII letters, digits and '-'
// refuses the whole name.
std::optional<std::string> Device::LanguageOfLocale(const std::string& locale) {
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    if (code.empty() || code == "C" || code == "POSIX") return std::nullopt;
    for (char& c : code) {
        if (c == '_') c = '-';
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return std::nullopt;
    }
    return code;
}

std::vector<std::string> Device::preferredLanguages() const {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; country may be null in a valid
        // entry.
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string name = l->language;
            if (l->country) name += std::string("_") + l->country;
            if (auto code = LanguageOfLocale(name)) out.push_back(*code);
        }
        SDL_free(locales);
    }
    // LANG is also tried when SDL gave locales but LanguageOfLocale refused them all. The list
    // stays empty if LANG is no use either.
    if (out.empty()) {
        const char* lang = std::getenv("LANG");
        if (auto code = LanguageOfLocale(lang ? lang : "")) out.push_back(*code);
    }
    return out;
}

std::optional<std::string> Device::ReadTextFile(const std::string& path, size_t maxBytes) {
    // Non-blocking open: a FIFO must not hang the caller.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            Log::debug("device file %s: missing", path.c_str());
        else
            Log::warn("device file %s: cannot open: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::warn("device file %s: not a regular file", path.c_str());
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    // Reads to the end of the file and counts what arrives, since system files such as those under
    // /proc report a size of 0.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::warn("device file %s: read failed: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before the append, so content never grows past maxBytes; a file of exactly
        // maxBytes is accepted.
        if (content.size() + static_cast<size_t>(n) > maxBytes) {
            Log::warn("device file %s: larger than %zu bytes, not read", path.c_str(), maxBytes);
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool Device::IsOpenableLink(const std::string& url) {
    if (url.size() > MAX_LINK_LENGTH || !HttpClient::IsAllowedUrl(url)) return false;
    for (unsigned char c : url)
        if (!isUrlChar(c)) return false;
    return true;
}

bool Device::openLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::error("open link: refused address %.200s", url.c_str());
        return false;
    }
    std::string opener = ChildProcess::FindExecutable("xdg-open", searchPath());
    if (opener.empty()) {
        Log::error("open link: xdg-open not found");
        return false;
    }
    // Dropping the process hands it to a reaper thread; the main thread never waits for the browser.
    return ChildProcess::Start({opener, url}, false) != nullptr;
}

// A thread sets finished as its last step, so the join here hardly waits and the main thread can
// afford it.
void Device::joinFinishedDialogs() {
    for (auto it = _dialogs.begin(); it != _dialogs.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            it = _dialogs.erase(it);
        } else {
            ++it;
        }
    }
}

void Device::browseForFile(const std::string& description, const std::string& patterns, FileCallback done) {
    joinFinishedDialogs();
    // Posts the cancel instead of calling done directly, so the callback never runs inside
    // browseForFile. It moves done away, so it may be called once and the caller must return
    // afterwards.
    auto cancelled = [this, &done] {
        _queue.post([closing = _closing, done = std::move(done)] {
            if (!*closing && done) done(std::nullopt);
        });
    };

    std::string globs = joined(splitPatterns(patterns));
    std::vector<std::string> argv;
    std::string path = searchPath();
    if (std::string zenity = ChildProcess::FindExecutable("zenity", path); !zenity.empty()) {
        // For "Pictures" and "*.jpg;*.png", zenity gets "Pictures | *.jpg *.png" and kdialog gets
        // "Pictures (*.jpg *.png)".
        argv = {zenity, "--file-selection", "--file-filter=" + description + " | " + globs};
    } else if (std::string kdialog = ChildProcess::FindExecutable("kdialog", path); !kdialog.empty()) {
        const char* home = std::getenv("HOME");
        argv = {kdialog, "--getopenfilename", home && home[0] == '/' ? home : ".", description + " (" + globs + ")"};
    } else {
        Log::info("file dialog: neither zenity nor kdialog found, taken as cancelled");
        cancelled();
        return;
    }

    std::shared_ptr<ChildProcess> process = ChildProcess::Start(argv, true);
    if (!process) {
        cancelled();
        return;
    }
    auto dialog = std::make_unique<Dialog>();
    // The Dialog lives on the heap, so this pointer stays valid for the thread when _dialogs grows
    // or erases other entries.
    Dialog* d = dialog.get();
    d->process = process;
    d->thread = std::thread([d, &queue = _queue, closing = _closing, done = std::move(done)] {
        std::string out = d->process->readStdout(MAX_DIALOG_OUTPUT + 1);
        std::optional<std::string> chosen = chosenPath(d->process->wait(), std::move(out));
        // Checked here and again when the posted callback runs, because the Device may be
        // destroyed while the result waits in the queue.
        if (!*closing) {
            queue.post([closing, done, chosen] {
                if (!*closing && done) done(chosen);
            });
        }
        d->finished = true;
    });
    _dialogs.push_back(std::move(dialog));
}

} // namespace platform
