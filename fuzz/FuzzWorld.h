#pragma once
// What every fuzz target shares: a quiet log, in-memory stores and a fresh world
// for each input, so no input sees what an earlier one left behind; and a reader
// that splits one input into several fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel::fuzz {

/// A fresh world for one input, dropped at the end of the scope.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
};

/// The input as text.
std::string_view text(const uint8_t* data, size_t size);
/// The input cut at every occurrence of separator (at most limit parts; the last keeps the rest).
std::vector<std::string> split(std::string_view text, std::string_view separator, size_t limit);

} // namespace quadrel::fuzz
