// Model files made byte by byte for tests, independent of the writer library,
// so the loader is checked against the layout itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ModelBytes {
    std::uint16_t bodyOffset = 2;
    std::string headerText;  // fills the header area after the offset word
    std::uint16_t magic = 0x9CAE;
    std::uint8_t flags = 0x02;  // bit 0 geodetic block, bit 1 grid block
    double semiMajorAxis = 6378137, flattening = 1 / 298.257223563;  // geodetic block only
    double rowMin = 0, columnMin = 0, rowMax = 0, columnMax = 0;
    double rowSpacing = 1, columnSpacing = 1;
    std::uint8_t septype = 1;
    float basevalue = 0;
    std::uint32_t columns = 0;
    std::uint32_t count = 0;  // 0: the number of values below
    std::vector<std::int16_t> values;
    std::uint16_t checksum = 0;

    std::vector<std::uint8_t> Bytes() const;
};

// A grid model of `rows` x `columns` nodes with minima (0, 0) and spacing 1,
// whose node (r, c) holds value(r, c).
template <typename ValueOf>
ModelBytes GridModel(std::uint32_t rows, std::uint32_t columns, ValueOf value) {
    ModelBytes model;
    model.rowMax = rows - 1.0;
    model.columnMax = columns - 1.0;
    model.columns = columns;
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            model.values.push_back(static_cast<std::int16_t>(value(r, c)));
        }
    }
    return model;
}

}  // namespace testing_support
