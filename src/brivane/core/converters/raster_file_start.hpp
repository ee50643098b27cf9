// The first bytes of a file, where the headers GDAL needs help with lie.
#pragma once

#include <cstddef>
#include <string>

namespace brivane {

// Up to `most` bytes from the start of the file at `path`; fewer for a
// shorter file, none when it cannot be read.
std::string FileStart(const std::string& path, std::size_t most);

}  // namespace brivane
