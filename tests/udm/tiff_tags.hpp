// The tags of a little-endian TIFF's first directory as stored, read without
// GDAL, so that a test sees what PROJ reads: the tie point, the pixel scale
// and the GeoTIFF keys as numbers, not as GDAL interprets them.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace udm_testing {

struct TiffTags {
    std::uint32_t firstDirectory = 0;
    std::map<std::uint16_t, std::vector<double>> values;  // every value as a double

    // GeoKeyDirectoryTag (34735): key -> its value, for keys held in the tag itself.
    std::map<std::uint16_t, double> GeoKeys() const {
        std::map<std::uint16_t, double> keys;
        auto found = values.find(34735);
        if (found == values.end()) return keys;
        const std::vector<double>& k = found->second;
        for (std::size_t i = 4; i + 3 < k.size(); i += 4) {
            if (k[i + 1] == 0) keys[static_cast<std::uint16_t>(k[i])] = k[i + 3];
        }
        return keys;
    }
};

namespace tiff_detail {
template <typename T>
T At(const std::vector<char>& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
}  // namespace tiff_detail

inline std::optional<TiffTags> ReadTiffTags(const std::string& file) {
    using tiff_detail::At;
    std::ifstream stream(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(stream), {}};
    if (bytes.size() < 8 || bytes[0] != 'I' || bytes[1] != 'I' || At<std::uint16_t>(bytes, 2) != 42)
        return std::nullopt;
    TiffTags tags;
    tags.firstDirectory = At<std::uint32_t>(bytes, 4);
    const std::size_t count = At<std::uint16_t>(bytes, tags.firstDirectory);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = tags.firstDirectory + 2 + 12 * i;
        const auto tag = At<std::uint16_t>(bytes, entry);
        const auto type = At<std::uint16_t>(bytes, entry + 2);
        const auto n = At<std::uint32_t>(bytes, entry + 4);
        const std::size_t size = type == 3 ? 2 : type == 4 ? 4 : type == 12 ? 8 : 1;
        const std::size_t start = size * n <= 4 ? entry + 8 : At<std::uint32_t>(bytes, entry + 8);
        std::vector<double>& out = tags.values[tag];
        for (std::size_t v = 0; v < n && v < 100000; ++v) {
            const std::size_t at = start + v * size;
            out.push_back(type == 3   ? At<std::uint16_t>(bytes, at)
                          : type == 4 ? At<std::uint32_t>(bytes, at)
                          : type == 12
                              ? At<double>(bytes, at)
                              : static_cast<unsigned char>(bytes[at < bytes.size() ? at : 0]));
        }
    }
    return tags;
}

}  // namespace udm_testing
