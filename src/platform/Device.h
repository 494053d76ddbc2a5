#pragma once
// What the game asks of the device it runs on: the operating system, the
// screen, the preferred languages, small text files of the system, opening a
// link in the browser, a file-open dialog and the camera roll. Helper programs
// (xdg-open, zenity, kdialog) are started without a shell and never waited
// for on the main thread; results reach the main thread through its queue.
#include "platform/MainQueue.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class ChildProcess;

/// A screen size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

class Device {
public:
    /// Called with the chosen file's path, or nothing when the dialog was cancelled.
    using FileCallback = std::function<void(std::optional<std::string>)>;

    /// Dialog results are posted to queue, which must outlive the device.
    explicit Device(MainQueue& queue = MainQueue::Main());
    /// Closes dialogs still open (their callbacks never run) and joins their threads.
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The operating system's name as SDL gives it ("Linux", "Windows", "Mac OS X", "iOS", "Android").
    std::string osName() const;
    /// The first display's desktop size; DEFAULT_SCREEN when SDL video is not initialised.
    ScreenSize screenResolution() const;
    /// The first display's diagonal DPI; DEFAULT_DPI when unknown.
    double screenDpi() const;
    /// Preferred language codes, most preferred first ("pt-BR", "en"); from SDL, else from LANG.
    std::vector<std::string> preferredLanguages() const;
    /// Whether a camera roll can be browsed for pictures; never on a desktop.
    bool supportsCameraRoll() const { return false; }

    /// Reads a small text file of the system. Nothing when it is missing, unreadable, not a regular file
    /// or larger than maxBytes.
    static std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes = MAX_TEXT_FILE_BYTES);

    /// True for an http/https address with a host, made only of characters allowed in a URL, at most MAX_LINK_LENGTH long.
    static bool IsOpenableLink(const std::string& url);
    /// Opens url in the system browser (xdg-open) without waiting; false when refused or not started.
    bool openLink(const std::string& url);

    /// Shows a file-open dialog (zenity, else kdialog) filtered as description with patterns such as
    /// "*.jpg;*.png"; done runs later on the main thread. Without either tool the answer is a cancel.
    void browseForFile(const std::string& description, const std::string& patterns, FileCallback done);

    /// A locale name such as "de_DE.UTF-8" as a language code ("de-DE"); nothing for "C", "POSIX" or empty.
    static std::optional<std::string> LanguageOfLocale(const std::string& locale);

    static constexpr size_t MAX_TEXT_FILE_BYTES = 1u << 20;
    static constexpr size_t MAX_LINK_LENGTH = 2048;
    static constexpr ScreenSize DEFAULT_SCREEN{1920, 1080};
    static constexpr double DEFAULT_DPI = 96.0;

private:
    struct Dialog {
        std::shared_ptr<ChildProcess> process;
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void joinFinishedDialogs();

    MainQueue& _queue;
    std::shared_ptr<std::atomic<bool>> _closing = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::unique_ptr<Dialog>> _dialogs;  // main thread only
};

} // namespace platform
