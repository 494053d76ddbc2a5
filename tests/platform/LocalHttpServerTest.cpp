// The test server guards the folder it serves; later content tests rely on it.
#include "support/LocalHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace platform;

namespace {

// A plus sign stays a plus and is not read as a space, so "/Objects+Animals" and
// "/Objects%2BAnimals" name the same file. Hex digits count in either case, and a cut escape, a
// non-hex one or an encoded NUL refuses the whole path.
TEST(LocalHttpServer, DecodePath) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/a/b", "/a/b"},
        {"/Objects+Animals", "/Objects+Animals"},
        {"/Objects%2BAnimals", "/Objects+Animals"},
        {"/sp%20ace", "/sp ace"},
        {"/%e2%82%AC", "/\xE2\x82\xAC"},
        {"/bad%2", std::nullopt},
        {"/bad%zz", std::nullopt},
        {"/nul%00byte", std::nullopt},
    };
    for (auto& [raw, decoded] : cases) EXPECT_EQ(LocalHttpServer::DecodePath(raw), decoded) << raw;
}

TEST(LocalHttpServer, ResolveUnderRefusesEscapes) {
    ScratchDir dir;
    dir.write("in/file.txt", "x");
    dir.write("secret.txt", "s");
    // The root is a subfolder of the scratch folder, so secret.txt really exists just outside it.
    std::string root = dir.path() + "/in";
    // The link points at that parent, so a check on the path's text alone would let
    // "/link-out/secret.txt" through.
    std::filesystem::create_directory_symlink(dir.path(), root + "/link-out");
    // "/../in/file.txt" would land back inside the root and is refused all the same.
    const std::pair<const char*, bool> cases[] = {
        {"/file.txt", true},
        {"/missing.txt", true},  // inside, the caller answers 404
        {"/../in/file.txt", false},
        {"/sub/../../x", false},
        {"/..", false},
        {"/a\\..\\b", false},
        {"/link-out/secret.txt", false},
        {"file.txt", false},
        {"", false},
    };
    for (auto& [path, inside] : cases)
        EXPECT_EQ(LocalHttpServer::ResolveUnder(root, path).has_value(), inside) << path;
    EXPECT_EQ(LocalHttpServer::ResolveUnder(root, "/file.txt"),
              std::filesystem::weakly_canonical(root + "/file.txt").string());
}

} // namespace
