/*
 * Counts the guards alive on each thread; a constructor that throws leaves the count alone,
 * because its destructor never runs.
 */
#include "conditions/NestingGuard.h"

#include "conditions/ConditionError.h"

#include <string>

namespace quadrel {

thread_local int NestingGuard::sDepth = 0;

NestingGuard::NestingGuard() {
    if (sDepth >= MAX_DEPTH)
        throw ConditionError("elements nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    ++sDepth;
}

NestingGuard::~NestingGuard() { --sDepth; }

} // namespace quadrel
