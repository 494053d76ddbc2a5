#pragma once
// Reads files whole for tests: texts, bytes, and pictures written to disk.
#include "platform/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TestFiles {
public:
    /// The whole file as text; empty when it is missing or cannot be read.
    static std::string read(const std::filesystem::path& path);
    /// The whole file as bytes; empty when it is missing or cannot be read.
    static std::vector<uint8_t> readBytes(const std::filesystem::path& path);
    /// The picture (PNG or JPEG) in the file, decoded; nothing when it is missing or no picture.
    static std::optional<Bitmap> readPicture(const std::filesystem::path& path);
    /// The path of a file of the source tree, relative to its root.
    static std::string source(const std::string& relative);
};

} // namespace platform
