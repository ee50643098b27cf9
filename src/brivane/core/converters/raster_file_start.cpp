/*
 * Reads a file's leading bytes in binary mode, so that no line end is translated.
 */
#include "raster_file_start.hpp"

#include <fstream>

namespace brivane {

std::string FileStart(const std::string& path, std::size_t most) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(most, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The count is 0 after a failed open.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

}  // namespace brivane
