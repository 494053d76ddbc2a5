// Condition texts: any text parses (a faulty one into the always-true condition
// with a log line) and evaluates against stored results.
#include "FuzzWorld.h"
#include "core/ICondition.h"
#include "conditions/Conditions.h"
#include "stores/Results.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    quadrel::Results& results = quadrel::Results::Instance();
    results.addResult("A+b", 2, 100, 1, 0);
    auto condition = quadrel::Conditions::ParseCondition(std::string(quadrel::fuzz::text(data, size)), "A+");
    if (!condition) std::abort();
    const quadrel::ConditionResult r = condition->evaluate(results);
    (void)r;
    return 0;
}
