// `cmake --install` puts the game where a Linux desktop looks for it: the
// executable on the prefix's bin/, the desktop entry, the icons of the hicolor
// theme and the AppStream metadata, all naming one application id.
#include "platform/Bitmap.h"
#include "platform/ChildProcess.h"
#include "support/ChildWait.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs one real `cmake --install` into a scratch prefix, then checks the installed tree from
// outside: files by path, programs by exit code. The fixture keeps the prefix, the exit code and
// the install log for the whole suite, and the tests only read them. Each test first asserts that
// exit code, so a broken install shows its log rather than a string of missing files. ID builds
// the paths and is compared with the names inside the files.
constexpr const char* ID = "org.quadrel.Quadrel";
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Runs argv to its end; its exit code, -1 when it could not start or a signal ended it.
int run(const std::vector<std::string>& argv, std::string* output = nullptr) {
    auto child = platform::ChildProcess::Start(argv, true);
    // On this path output stays untouched, so a caller's text remains as it was.
    if (!child) return -1;
    // The output is read before wait(): a child that fills its pipe would block while the parent
    // waited for its exit.
    const std::string out = child->readStdout(1 << 20);
    if (output) *output = out;
    return child->wait();
}

// A file that can't be opened gives an empty string, so callers notice it by the empty result.
// Binary mode matters for the icons.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            group = line;
            continue;
        }
        const auto eq = line.find('=');
        // Splits at the first '=', so later ones stay in the value: "Exec=quadrel" gives "Exec"
        // and "quadrel". Nothing is trimmed, and a repeated key keeps its last value.
        if (group == "[Desktop Entry]" && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

class DesktopInstall : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new platform::ScratchDir();
        // The folder holding the built executable is passed to cmake as the build tree, so the
        // executable must lie directly in its top folder.
        const fs::path build = fs::path(QUADREL_EXECUTABLE).parent_path();
        installed_ = run({QUADREL_CMAKE, "--install", build.string(), "--prefix", prefix_->path()}, &log_);
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    static fs::path at(const std::string& relative) { return fs::path(prefix_->path()) / relative; }

    static platform::ScratchDir* prefix_;
    static int installed_;
    static std::string log_;
};

platform::ScratchDir* DesktopInstall::prefix_ = nullptr;
// Starts at -1, so the tests' check for 0 can pass only after an install has succeeded.
int DesktopInstall::installed_ = -1;
std::string DesktopInstall::log_;

TEST_F(DesktopInstall, TheInstalledExecutableRunsFromTheBinFolder) {
    ASSERT_EQ(installed_, 0) << log_;
    const fs::path exe = at("bin/quadrel");
    ASSERT_TRUE(fs::exists(exe));
    EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none);
    std::string help;
    EXPECT_EQ(run({exe.string(), "--help"}, &help), 0);
    EXPECT_NE(help.find("--frames"), std::string::npos) << help;
}

TEST_F(DesktopInstall, TheDesktopEntryStartsTheGameWithItsIcon) {
    ASSERT_EQ(installed_, 0) << log_;
    const fs::path entry = at(std::string("share/applications/") + ID + ".desktop");
    const auto keys = desktopEntry(readFile(entry));
    // Stops here when the file is missing or lacks the group, since at() below throws on an absent
    // key.
    ASSERT_FALSE(keys.empty()) << entry;
    EXPECT_EQ(keys.at("Type"), "Application");
    EXPECT_EQ(keys.at("Name"), "Quadrel");
    EXPECT_EQ(keys.at("Exec"), "quadrel");  // found on PATH as the prefix's bin/quadrel
    EXPECT_TRUE(fs::exists(at("bin/" + keys.at("Exec"))));
    EXPECT_EQ(keys.at("Icon"), ID);
    EXPECT_NE(keys.at("Categories").find("Game;"), std::string::npos);
    EXPECT_EQ(keys.at("Terminal"), "false");

    const std::string validator = platform::ChildProcess::FindExecutable("desktop-file-validate", std::getenv("PATH"));
    // The validator is optional: on a machine without it the test rests on the checks above.
    if (!validator.empty()) {
        std::string report;
        EXPECT_EQ(run({validator, entry.string()}, &report), 0) << report;
    }
}

TEST_F(DesktopInstall, EveryIconSizeOfTheThemeIsAPictureOfThatSize) {
    ASSERT_EQ(installed_, 0) << log_;
    for (const int size : ICON_SIZES) {
        const std::string side = std::to_string(size);
        const fs::path icon = at("share/icons/hicolor/" + side + "x" + side + "/apps/" + ID + ".png");
        const std::string bytes = readFile(icon);
        std::string why;
        // The span only borrows the bytes, so the string must outlive the call.
        const auto picture = platform::Bitmap::decode(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            platform::Bitmap::DEFAULT_MAX_PIXELS, true, &why);
        // An assertion, because the size checks dereference the picture; the first undecodable
        // icon ends the loop.
        ASSERT_TRUE(picture) << icon << ": " << why;
        EXPECT_EQ(picture->width(), size) << icon;
        EXPECT_EQ(picture->height(), size) << icon;
    }
}

TEST_F(DesktopInstall, TheAppStreamMetadataNamesTheEntryAndTheExecutable) {
    ASSERT_EQ(installed_, 0) << log_;
    const fs::path metainfo = at(std::string("share/metainfo/") + ID + ".metainfo.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(metainfo.c_str())) << metainfo;
    // pugixml returns a null node for a missing child, and its values read as "", so an absent
    // element fails a comparison below instead of crashing.
    const pugi::xml_node component = doc.child("component");
    EXPECT_STREQ(component.attribute("type").value(), "desktop-application");
    EXPECT_STREQ(component.child_value("id"), ID);
    EXPECT_EQ(std::string(component.child_value("launchable")), std::string(ID) + ".desktop");
    EXPECT_STREQ(component.child("provides").child_value("binary"), "quadrel");
    EXPECT_STRNE(component.child_value("summary"), "");

    const std::string validator = platform::ChildProcess::FindExecutable("appstreamcli", std::getenv("PATH"));
    if (!validator.empty()) {
        std::string report;
        EXPECT_EQ(run({validator, "validate", "--no-net", metainfo.string()}, &report), 0) << report;
    }
}

} // namespace
