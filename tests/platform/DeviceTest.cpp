#include "platform/Device.h"

#include "support/DrainUntil.h"
#include "support/FifoLine.h"
#include "support/LingeringHelper.h"
#include "support/ScratchDir.h"
#include "support/TestFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

using namespace platform;

namespace {

// Runs the test with PATH set to a scratch folder of fake helper programs.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        const char* home = std::getenv("HOME");
        // Copied at once, because a pointer from getenv may go stale once setenv changes that
        // variable. An unset variable is kept as empty text.
        _savedPath = path ? path : "";
        _savedHome = home ? home : "";
        ::setenv("PATH", bin.path().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", _savedPath.c_str(), 1);
        ::setenv("HOME", _savedHome.c_str(), 1);
    }

    // A fake helper program: a /bin/sh script that first writes its arguments, one a line, to <name>.args.
    void fakeTool(const std::string& name, const std::string& body) {
        // The arguments are written before the body runs, so they are there even when the body
        // exits early. Each start overwrites the .args file, which therefore tells of the latest
        // start only. PATH holds just the scratch folder, so a body gets by with shell builtins
        // such as echo and printf.
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + bin.path() + "/" + name + ".args'\n" + body + "\n";
        std::string file = bin.write(name, script);
        ::chmod(file.c_str(), 0755);
    }
    std::string argsOf(const std::string& name) { return TestFiles::read(bin.path() + "/" + name + ".args"); }

    // Opens the dialog and waits for its answer.
    std::optional<std::string> browse(Device& device, bool& answered) {
        std::optional<std::string> chosen;
        device.browseForFile("Images", "*.jpg;*.png", [&](std::optional<std::string> path) {
            answered = true;
            chosen = std::move(path);
        });
        // The callback writes to chosen by reference, so the answer has to arrive before this
        // function returns. The caller passes answered as false; if it were already true, the wait
        // could end before the dialog has replied.
        drainUntil(queue, [&] { return answered; });
        return chosen;
    }

    ScratchDir bin;
    MainQueue queue;

private:
    std::string _savedPath, _savedHome;
};

// The scheme must stand at the very start, is matched in any letter case and needs something after
// its slashes. A raw space, quote, backtick, angle bracket, newline or non-ASCII byte is refused,
// while the encoded %20 passes. The long case has 20 characters before its MAX_LINK_LENGTH
// letters, so it is 20 over the limit.
TEST(Device, OpenableLinks) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/store/app?id=1&x=(2)", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a%20b", true},
        {"https://example.org/" + std::string(Device::MAX_LINK_LENGTH, 'a'), false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/`id`", false},
        {"https://example.org/\"x\"", false},
        {"https://example.org/<x>", false},
        {"https://example.org/\n", false},
        {"https://example.org/\xC3\xA4", false},
        {"-https://example.org", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(Device::IsOpenableLink(url), ok) << url;
}

TEST(Device, LanguageOfLocale) {
    // The encoding after the dot and the modifier after the @ are dropped and the underscore
    // becomes a hyphen, so sr_RS@latin gives sr-RS. C and POSIX are valid locales that name no
    // language, hence nullopt.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"pt_BR", "pt-BR"},   {"en", "en"},        {"sr_RS@latin", "sr-RS"},
        {"C", std::nullopt},      {"POSIX", std::nullopt}, {"", std::nullopt}, {"x;rm", std::nullopt},
    };
    for (auto& [locale, code] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), code) << locale;
}

TEST(Device, ReadTextFileLimits) {
    ScratchDir dir;
    std::string fifo = dir.path() + "/fifo";
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        size_t cap;
        std::optional<std::string> expected;
    };
    // The cap is inclusive: with a cap of 100, a file of 100 bytes is returned whole and one of
    // 101 gives nullopt, not its first 100 bytes. An empty file gives an empty string, which
    // callers can tell from the nullopt of a failed read.
    const Case cases[] = {
        {"under the cap", dir.write("a.prop", "ro.product.model=KFTT\r\n"), 100,
         std::string("ro.product.model=KFTT\r\n")},
        {"exactly the cap", dir.write("b.prop", std::string(100, 'b')), 100, std::string(100, 'b')},
        {"one over the cap", dir.write("c.prop", std::string(101, 'c')), 100, std::nullopt},
        {"empty file", dir.write("d.prop", ""), 100, std::string()},
        {"missing", dir.path() + "/none.prop", 100, std::nullopt},
        {"below a file", dir.path() + "/a.prop/x", 100, std::nullopt},
        {"a folder", dir.path(), 100, std::nullopt},
        {"a fifo without writer", fifo, 100, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::ReadTextFile(c.path, c.cap), c.expected) << c.name;

    if (::geteuid() != 0) {  // root reads anything
        std::string locked = dir.write("locked.prop", "x");
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(Device::ReadTextFile(locked), std::nullopt);
    }
}

TEST_F(DeviceTest, FileDialogAnswers) {
    struct Case {
        const char* name;
        const char* tool;  // nullptr: no tool on PATH
        std::string body;
        std::optional<std::string> expected;
    };
    // An answer counts only when the tool exits with 0 and prints a single absolute path;
    // everything else ends as nullopt, the same as a cancel. In the odd characters case the script
    // holds \$(x) inside double quotes, so the shell prints $(x) literally instead of running x.
    const Case cases[] = {
        {"zenity picks a file", "zenity", "echo /home/player/Pictures/me.jpg", "/home/player/Pictures/me.jpg"},
        {"odd characters survive", "zenity", "printf '%s\\n' \"/tmp/my pic's \\$(x).png\"", "/tmp/my pic's $(x).png"},
        {"zenity cancelled", "zenity", "exit 1", std::nullopt},
        {"zenity fails after printing", "zenity", "echo /a.jpg; exit 5", std::nullopt},
        {"relative answer", "zenity", "echo me.jpg", std::nullopt},
        {"two lines", "zenity", "printf '/a.jpg\\n/b.jpg\\n'", std::nullopt},
        {"nothing printed", "zenity", "exit 0", std::nullopt},
        {"kdialog when zenity is missing", "kdialog", "echo /home/player/b.png", "/home/player/b.png"},
        {"neither tool", nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scratch folder lasts for the whole loop, so a zenity left from an earlier case would
        // answer in place of kdialog.
        std::filesystem::remove(bin.path() + "/zenity");
        std::filesystem::remove(bin.path() + "/kdialog");
        if (c.tool) fakeTool(c.tool, c.body);
        Device device(queue);
        bool answered = false;
        EXPECT_EQ(browse(device, answered), c.expected);
        EXPECT_TRUE(answered);
    }
}

TEST_F(DeviceTest, FileDialogGetsTheFilter) {
    fakeTool("zenity", "echo /x.png");
    fakeTool("kdialog", "echo /x.png");
    Device device(queue);
    bool answered = false;
    browse(device, answered);
    // The semicolon list "*.jpg;*.png" reaches each program in its own notation: after a bar for
    // zenity, in brackets for kdialog. kdialog is also given a start folder, which is HOME.
    EXPECT_EQ(argsOf("zenity"), "--file-selection\n--file-filter=Images | *.jpg *.png\n");

    std::filesystem::remove(bin.path() + "/zenity");
    ::setenv("HOME", "/home/player", 1);
    answered = false;
    browse(device, answered);
    EXPECT_EQ(argsOf("kdialog"), "--getopenfilename\n/home/player\nImages (*.jpg *.png)\n");
}

TEST_F(DeviceTest, ClosingTheDeviceEndsAnOpenDialogWithoutAnswer) {
    LingeringHelper dialog(bin.path());  // its sleep is a grandchild: the whole group must end
    fakeTool("zenity", dialog.body());
    bool answered = false;
    auto device = std::make_unique<Device>(queue);
    device->browseForFile("Images", "*.png", [&](std::optional<std::string>) { answered = true; });
    // The script must be running with its child before the device is closed, or there would be no
    // process group to end.
    ASSERT_TRUE(dialog.started());
    queue.drain();
    EXPECT_FALSE(answered) << "the dialog is still open";
    EXPECT_TRUE(dialog.closes([&] { device.reset(); })) << "closing the device waited for the dialog's child";
    EXPECT_TRUE(dialog.sleepEnded()) << "the dialog's child outlived the device";
    // Drained again after the device is gone, so an answer posted during its destruction would
    // show up here.
    queue.drain();
    EXPECT_FALSE(answered);
}

TEST_F(DeviceTest, OpenLinkHandsTheAddressOverAsOneArgument) {
    // The fake browser notes each start's arguments, then says it ran.
    FifoLine ran(bin.path() + "/xdg-open.ran");
    // Appended to, unlike the .args file, so a refused link that still started the browser would
    // leave an extra line here.
    const std::string log = bin.path() + "/xdg-open.log";
    // The log line is written before the pipe, so it is complete once ran.read() returns.
    fakeTool("xdg-open", "printf '%s\\n' \"$@\" >> '" + log + "'\necho > '" + ran.path() + "'");
    Device device(queue);
    // A shell that parsed this address would run the $(...) part and split at the & and the
    // semicolon. One unchanged line in the log shows that it arrived as a single argument.
    const std::string url = "https://example.org/a?b=$(touch%20pwned)&c=';x'";
    ASSERT_TRUE(device.openLink(url));
    ASSERT_TRUE(ran.read());
    EXPECT_EQ(TestFiles::read(log), url + "\n");

    EXPECT_FALSE(device.openLink("file:///etc/passwd"));
    EXPECT_FALSE(device.openLink("https://example.org/a b"));
    const std::string next = "https://example.org/next";
    ASSERT_TRUE(device.openLink(next));
    ASSERT_TRUE(ran.read());
    EXPECT_EQ(TestFiles::read(log), url + "\n" + next + "\n") << "a refused link starts nothing";

    std::filesystem::remove(bin.path() + "/xdg-open");
    EXPECT_FALSE(device.openLink("https://example.org/"));
}

} // namespace

namespace {

TEST(DeviceSystem, ScreenComesFromSdlOnceVideoRuns) {
    Device device;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {  // other tests in this process may have started video
        EXPECT_EQ(device.screenResolution().width, Device::DEFAULT_SCREEN.width);
        EXPECT_EQ(device.screenDpi(), Device::DEFAULT_DPI);
    }

    // The offscreen driver needs no real display. The hint has to come before the init call, which
    // is where SDL picks its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    // The same Device gave the defaults while video was off, so the size is looked up at each call
    // and not fixed at construction.
    EXPECT_EQ(device.screenResolution().width, mode.w);
    EXPECT_EQ(device.screenResolution().height, mode.h);
    EXPECT_GT(device.screenDpi(), 0);
    // SDL counts the starts of a subsystem, so this takes back only the one made above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DeviceSystem, PreferredLanguagesFollowTheLocale) {
    const char* saved = std::getenv("LANG");
    std::string savedLang = saved ? saved : "";
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    Device device;
    auto languages = device.preferredLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages[0], "pt-BR");
    ::setenv("LANG", "C", 1);
    // The same device is asked again after LANG changed, so the answer must follow the environment
    // and not a value kept from the first call.
    EXPECT_TRUE(device.preferredLanguages().empty()) << "C names no language";
    ::setenv("LANG", savedLang.c_str(), 1);
}

} // namespace
