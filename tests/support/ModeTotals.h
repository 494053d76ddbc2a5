#pragma once
// Reads the per-mode totals of "quadrel/achievements" as a test checks them:
// every mode's entry is a list of "key,player,value;" items.
#include <cstdint>
#include <string>

namespace platform {
class LocalStore;
}

namespace quadrel {

/// The sum of the values filed under key over every mode and player of totals; -1 when an entry is not such a
/// list.
int64_t SumOfTotals(const platform::LocalStore& totals, const std::string& key);

}  // namespace quadrel
