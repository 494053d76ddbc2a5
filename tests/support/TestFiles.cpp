/*
 * Reads whole files through binary streams, so line ends and zero bytes arrive unchanged. A stream
 * that did not open yields no characters, hence an empty result instead of an error; pictures take
 * the same path before they are decoded.
 */
#include "support/TestFiles.h"

#include <fstream>
#include <iterator>

namespace platform {

std::string TestFiles::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> TestFiles::readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Bitmap> TestFiles::readPicture(const std::filesystem::path& path) {
    return Bitmap::decode(readBytes(path));
}

std::string TestFiles::source(const std::string& relative) { return std::string(QUADREL_SOURCE_DIR) + "/" + relative; }

} // namespace platform
