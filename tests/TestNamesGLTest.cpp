// No parameterised case of this program is named by a bare index.
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(GlTestNames, EveryParameterisedCaseReadsAsWords) {
    std::string list;
    for (const auto& name : platform::TestNames::unreadable()) list += "\n  " + name;
    EXPECT_TRUE(list.empty()) << "give these suites platform::TestNames() as their name generator:" << list;
}
