/*
 * Checks program lookup over a search path against real files in a scratch folder, and a real
 * shell child's capped output and exit code.
 */
#include "platform/ChildProcess.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace platform;

namespace {

TEST(ChildProcess, FindExecutableOnlyTakesExecutableFilesFromAbsoluteFolders) {
    ScratchDir dir;
    std::string a = dir.path() + "/a", b = dir.path() + "/b";
    std::filesystem::create_directories(a + "/tool-folder");
    ::chmod(dir.write("a/tool", "#!/bin/sh\n").c_str(), 0755);
    ::chmod(dir.write("b/tool", "#!/bin/sh\n").c_str(), 0755);
    ::chmod(dir.write("a/plain", "data").c_str(), 0644);
    // An empty expected string means nothing was found. The first two rows swap the folders, so
    // the earlier entry must win. From b, "../a/tool" would lead to an existing executable, so
    // only the refusal of the name gives "".
    const struct {
        const char* name;
        std::string searchPath;
        std::string expected;
    } cases[] = {
        {"tool", a + ":" + b, a + "/tool"},
        {"tool", b + ":" + a, b + "/tool"},
        {"tool", "::" + b, b + "/tool"},
        {"plain", a, ""},           // not executable
        {"tool-folder", a, ""},     // a folder
        {"missing", a + ":" + b, ""},
        {"tool", std::filesystem::relative(a).string(), ""},  // relative entries are skipped
        {"../a/tool", b, ""},       // names with a slash are refused
        {"", a, ""},
    };
    for (auto& c : cases) EXPECT_EQ(ChildProcess::FindExecutable(c.name, c.searchPath), c.expected) << c.name;
}

TEST(ChildProcess, OutputIsCappedAndExitCodeReported) {
    // The child prints ten characters and the read keeps four, yet the exit code must still arrive
    // as 3.
    auto p = ChildProcess::Start({"/bin/sh", "-c", "printf 0123456789; exit 3"}, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->readStdout(4), "0123");
    EXPECT_EQ(p->wait(), 3);
    EXPECT_EQ(p->wait(), 3) << "waiting again answers the same";
    EXPECT_FALSE(ChildProcess::Start({"/nonexistent/tool"}, false));
}

} // namespace
