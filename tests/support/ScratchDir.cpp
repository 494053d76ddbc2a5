/*
 * Makes a uniquely named folder, writes files below it and deletes the tree at the end.
 */
#include "support/ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "quadrel-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    _path = buffer.data();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, as a destructor must not. Symbolic
    // links are removed themselves, not what they point to.
    fs::remove_all(_path, ec);
}

std::string ScratchDir::write(const std::string& name, const std::string& content) const {
    fs::path full = fs::path(_path) / name;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("could not write " + full.string());
    return full.string();
}

} // namespace platform
