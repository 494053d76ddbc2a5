/*
 * Adds in unsigned arithmetic, because overflow of signed integers is undefined.
 */
#include "stores/Achievement.h"

namespace quadrel {

int32_t Achievement::increment(int32_t val) {
    _value = static_cast<int32_t>(static_cast<uint32_t>(_value) + static_cast<uint32_t>(val));
    return val;
}

} // namespace quadrel
