/*
 * Checks how the error log holds messages back, shows them and limits its length. Messages written
 * before setViewCreated wait in a cache; that call moves them into the text, and later writes go
 * there directly. Each message ends in \r\n, and listeners on changed hear only of changes to the
 * shown text.
 */
#include "shell/ErrorLog.h"

#include <gtest/gtest.h>

#include <string>

using quadrel::ErrorLog;

namespace {

TEST(ErrorLog, CachesUntilTheViewExistsThenShowsTheCacheAtOnceAheadOfLaterMessages) {
    ErrorLog log;
    int changes = 0;
    log.changed.connect([&] { ++changes; });
    log.write("first");
    log.write("second");
    EXPECT_EQ(log.text(), "");
    EXPECT_FALSE(log.visible());
    EXPECT_EQ(changes, 0);
    log.setViewCreated();
    EXPECT_EQ(log.text(), "first\r\nsecond\r\n") << "the cache shows without waiting for another message";
    EXPECT_TRUE(log.cached().empty());
    EXPECT_TRUE(log.visible());
    // Two cached messages arrive as one change, so the count goes from 0 to 1 and not to 2.
    EXPECT_EQ(changes, 1);
    log.write("third");
    EXPECT_EQ(log.text(), "first\r\nsecond\r\nthird\r\n");
    EXPECT_EQ(changes, 2);
}

TEST(ErrorLog, AnEmptyCacheLeavesTheLogHiddenWhenTheViewComes) {
    ErrorLog log;
    int changes = 0;
    log.changed.connect([&] { ++changes; });
    log.setViewCreated();
    EXPECT_FALSE(log.visible());
    EXPECT_EQ(changes, 0);
}

TEST(ErrorLog, KeepsLastCharactersCutAfterALineBreak) {
    ErrorLog log;
    log.setViewCreated();
    std::string last;
    for (int i = 0; i < 400; ++i) {
        last = "message " + std::to_string(i) + std::string(40, '.');
        log.write(last);
    }
    const std::string& t = log.text();
    EXPECT_LE(t.size(), ErrorLog::MAX_CHARS);
    // A line here has at most 11 + 40 + 2 = 53 characters, as in "message 399" with its dots and
    // line break, so cutting back to a line start costs fewer than 60.
    EXPECT_GT(t.size(), ErrorLog::MAX_CHARS - 60) << "only the partial first line is cut";
    EXPECT_EQ(t.rfind("message ", 0), 0u) << "the log starts at the beginning of a line";
    EXPECT_EQ(t.substr(t.size() - last.size() - 2), last + "\r\n");
}

TEST(ErrorLog, SingleLineLongerThanTheLogKeepsItsEnd) {
    ErrorLog log;
    log.setViewCreated();
    std::string huge(ErrorLog::MAX_CHARS + 500, 'x');
    huge += "END";
    log.write(huge);
    // The text is MAX_CHARS + 505 long with its line break. Its only break is at the very end,
    // where a cut would leave nothing, so the first 505 characters go instead.
    EXPECT_EQ(log.text().size(), ErrorLog::MAX_CHARS);
    EXPECT_EQ(log.text().substr(log.text().size() - 5), "END\r\n");
}

} // namespace
