/*
 * Checks the packed asset archive from two sides: the one built into the program is compared with
 * the asset folder on disk, and small hand-written archives exercise path lookup, listing and the
 * refusal of malformed input. The hand-written ones reach the reader as plain bytes through one
 * helper, so each case stays a readable string. The last test takes pictures out of the packed
 * archive, lets their pixels go and reads them again, which ties the archive to the bitmap's
 * decoding on first read.
 */
#include "platform/Assets.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::Assets;

namespace {

// The span views the text's bytes without copying them, so the text must outlive it. Here the
// bytes come from string literals, which live for the whole run.
std::span<const uint8_t> bytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A small archive in the packed format: three files, given out of order.
constexpr std::string_view ARCHIVE = "QUADREL-ASSETS 1\n"
                                      "3\n"
                                      "3 b/two.txt\n"
                                      "0 a/empty\n"
                                      "5 a/one.txt\n"
                                      "TWO"
                                      "hello";

} // namespace

TEST(PackedAssets, FontIsPackedWhole) {
    const auto font = Assets::Packed().read("app:/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const auto expected = platform::TestFiles::readBytes(platform::TestFiles::source("assets/fonts/DejaVuSans.ttf"));
    // Two empty files would pass the size check and leave the four-byte comparison further down
    // reading past the end.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(font->size(), expected.size());
    EXPECT_TRUE(std::equal(font->begin(), font->end(), expected.begin()));
    const uint8_t ttfMagic[4] = {0x00, 0x01, 0x00, 0x00};
    EXPECT_TRUE(std::equal(ttfMagic, ttfMagic + 4, font->begin()));
    EXPECT_TRUE(Assets::Packed().exists("fonts/LICENSE-DejaVu.txt"));
}

TEST(PackedAssets, EveryFileOfTheFolderIsPackedInOrder) {
    std::vector<std::string> onDisk;
    const std::filesystem::path root = std::filesystem::path(QUADREL_SOURCE_DIR) / "assets";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
        // Names starting with a dot are left out: at the top by their first character, deeper down
        // by the "/." search, which also drops whatever lies inside a dotted folder.
        if (e.is_regular_file() && rel.find("/.") == std::string::npos && rel[0] != '.') onDisk.push_back(rel);
    }
    // Directory iteration has no defined order, while the packed list is expected sorted, so the
    // names are sorted before comparing.
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(Assets::Packed().list(""), onDisk);
}

TEST(Assets, LookupsMatchExactPathsOnly) {
    const Assets assets(bytesOf(ARCHIVE));
    ASSERT_EQ(assets.size(), 3u);
    // File data follows the index in index order: b/two.txt takes the first 3 bytes, a/empty none
    // and a/one.txt the next 5. A wrong running offset would show up as shifted text.
    EXPECT_EQ(assets.text("a/one.txt"), "hello");
    EXPECT_EQ(assets.text("app:/b/two.txt"), "TWO");
    ASSERT_TRUE(assets.read("a/empty"));
    EXPECT_TRUE(assets.read("a/empty")->empty()); // an empty file still exists

    // These are near misses of stored names, folders, or no name at all. Paths are not normalised,
    // and the app:/ prefix comes off once at most, so the doubled prefix finds nothing.
    for (const char* path : {"a/missing.txt", "a", "a/", "A/one.txt", "/a/one.txt", "app://a/one.txt",
                             "a/../a/one.txt", "b/../a/one.txt", "./a/one.txt", "a//one.txt", "a\\one.txt",
                             "app:/", "", "a/one.txt/", "app:/app:/a/one.txt", "a/one.txt\n"}) {
        EXPECT_FALSE(assets.exists(path)) << path;
        EXPECT_FALSE(assets.read(path)) << path;
    }
}

TEST(Assets, ListingUnderAFolder) {
    const Assets assets(bytesOf(ARCHIVE));
    using List = std::vector<std::string>;
    EXPECT_EQ(assets.list(""), (List{"a/empty", "a/one.txt", "b/two.txt"}));
    EXPECT_EQ(assets.list("a"), (List{"a/empty", "a/one.txt"}));
    EXPECT_EQ(assets.list("app:/a/"), (List{"a/empty", "a/one.txt"}));
    EXPECT_EQ(assets.list("b/two.txt"), List{}); // a file is no folder
    EXPECT_EQ(assets.list("c"), List{});
    EXPECT_EQ(Assets::Packed().list("fonts"), (List{"fonts/DejaVuSans.ttf", "fonts/LICENSE-DejaVu.txt"}));
}

TEST(Assets, MalformedArchivesHoldNothing) {
    // The last size is the largest 64-bit value: it parses, but an end computed as offset plus
    // size would wrap round to a small number and seem to fit the 3 bytes present.
    for (std::string_view archive : {
             std::string_view(""),
             std::string_view("QUADREL-ASSETS 2\n0\n"),
             std::string_view("QUADREL-ASSETS 1\n"),
             std::string_view("QUADREL-ASSETS 1\n2\n3 a\n"),            // index cut short
             std::string_view("QUADREL-ASSETS 1\n1\n9 a\nabc"),         // data cut short
             std::string_view("QUADREL-ASSETS 1\n1\nx a\nabc"),         // no size
             std::string_view("QUADREL-ASSETS 1\n99999999999999999999\n"), // count overflows
             std::string_view("QUADREL-ASSETS 1\n1\n18446744073709551615 a\nabc"),
         }) {
        const Assets assets(bytesOf(archive));
        EXPECT_EQ(assets.size(), 0u) << archive;
        EXPECT_TRUE(assets.list("").empty());
    }
}

TEST(PackedPictures, LetGoAndMadeAgainFromThePackedFile) {
    // A PNG (exact) and a JPEG (decoded the same way twice) of the skin.
    for (const char* path : {"skin/button.png", "skin/backdrop-game.jpg"}) {
        std::string error;
        const auto picture = Assets::PackedPicture(path, platform::Bitmap::DEFAULT_MAX_PIXELS, &error);
        ASSERT_TRUE(picture) << path << ": " << error;
        // The copy holds pixels of its own, so it stays a valid reference after the picture lets
        // its pixels go.
        const platform::Bitmap held = *picture;
        picture->releasePixels();
        EXPECT_FALSE(picture->holdsPixels()) << path;
        ASSERT_EQ(picture->width(), held.width()) << path;
        EXPECT_TRUE(std::equal(picture->data(), picture->data() + size_t(held.width()) * held.height() * 4, held.data()))
            << path << ": the pixels made again are the ones let go";

        const auto deferred = Assets::DeferredPicture(path);
        ASSERT_TRUE(deferred) << path;
        EXPECT_EQ(deferred->width(), held.width()) << path << ": the size from the header";
        EXPECT_EQ(deferred->height(), held.height()) << path;
        EXPECT_FALSE(deferred->holdsPixels()) << path << ": decoded only when read";
        EXPECT_TRUE(std::equal(deferred->data(), deferred->data() + size_t(held.width()) * held.height() * 4, held.data()))
            << path;
        deferred->releasePixels();
        EXPECT_FALSE(deferred->holdsPixels()) << path << ": let go once read";
        EXPECT_TRUE(std::equal(deferred->data(), deferred->data() + size_t(held.width()) * held.height() * 4, held.data()))
            << path << ": and decoded again the same";
    }
    std::string error;
    EXPECT_FALSE(Assets::PackedPicture("skin/no-such-picture.png", platform::Bitmap::DEFAULT_MAX_PIXELS, &error));
    EXPECT_EQ(error, "no such file");
    error.clear();
    EXPECT_FALSE(Assets::DeferredPicture("skin/no-such-picture.png", {}, platform::Bitmap::DEFAULT_MAX_PIXELS, &error));
    EXPECT_EQ(error, "no such file");
    error.clear();
    // The font is in the archive, so the lookup succeeds and the refusal has to come from reading
    // the picture header. The check below asks that the message starts with "picture:".
    EXPECT_FALSE(Assets::DeferredPicture("fonts/DejaVuSans.ttf", {}, platform::Bitmap::DEFAULT_MAX_PIXELS, &error))
        << "a header that is refused gives nothing at once";
    EXPECT_EQ(error.rfind("picture:", 0), 0u) << error;
}
