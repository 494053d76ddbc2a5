/*
 * Walks the text of each mode, cuts it at the semicolons and adds the values whose name equals
 * key, whoever the player is. For "row,0,120;row,1,30;" and key "row" the sum is 150.
 */
#include "support/ModeTotals.h"

#include "platform/LocalStore.h"

#include <cstdio>

namespace quadrel {

int64_t SumOfTotals(const platform::LocalStore& totals, const std::string& key) {
    int64_t sum = 0;
    for (const std::string& mode : totals.keys()) {
        const std::string text = totals.get(mode).value_or("");
        size_t begin = 0;
        while (begin < text.size()) {
            const size_t end = text.find(';', begin);
            if (end == std::string::npos) return -1;
            const std::string entry = text.substr(begin, end - begin);
            char name[64] = {};
            unsigned player = 0;
            long value = 0;
            // The width 63 leaves room for the closing NUL in name. A longer name is not followed
            // by the expected comma, so it yields -1 rather than a cut-off match.
            if (std::sscanf(entry.c_str(), "%63[^,],%u,%ld", name, &player, &value) != 3) return -1;
            if (key == name) sum += value;
            begin = end + 1;
        }
    }
    return sum;
}

}  // namespace quadrel
