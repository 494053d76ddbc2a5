// Stored results: a results store holding any keys and values (lines "key=value")
// loads, answers and takes a new result without fault.
#include "FuzzWorld.h"
#include "stores/Results.h"
#include "platform/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    auto store = std::make_shared<platform::MemoryStore>("quadrel/results");
    for (const std::string& line : quadrel::fuzz::split(quadrel::fuzz::text(data, size), "\n", 4096)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) store->set(line.substr(0, eq), line.substr(eq + 1));
    }
    quadrel::Results results(store);
    (void)results.getExperience("A+b");
    (void)results.getScore("A+b");
    results.addResult("A+b", 3, 500, 2, 1);
    results.addResult("A+c", 1, 10, 0, 0);
    (void)results.getExperience("A+c");
    return 0;
}
