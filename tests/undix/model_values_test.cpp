#include "model_values.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "interpolation.hpp"
#include "model_bytes.hpp"
#include "model_file.hpp"
#include "point_loop.hpp"
#include "temp_folder.hpp"

namespace undix {
namespace {

using testing_support::ModelBytes;
using testing_support::TempFolder;

// Models loaded while it lives have their values read whole, as where the
// system maps no files.
class ReadWholeScope {
  public:
    ReadWholeScope() { ChooseValuesSource(ValuesSource::ReadWhole); }
    ~ReadWholeScope() { ChooseValuesSource(ValuesSource::MapWherePossible); }
};

// 7 rows x 9 columns of uneven values (centimetres over a base value), with
// nodes without a value inside, on the lower edge and in the upper corner.
ModelBytes EdgeModel(std::uint16_t bodyOffset, std::uint8_t flags) {
    ModelBytes model = testing_support::GridModel(
        7, 9, [](int r, int c) { return ((r * 7 + c * 13) % 11) * 377 - 1500; });
    model.values[2 * 9 + 4] = kNoValue;
    model.values[0 * 9 + 6] = kNoValue;
    model.values[6 * 9 + 8] = kNoValue;
    model.bodyOffset = bodyOffset;
    model.flags = flags;
    model.septype = 2;
    model.basevalue = 12.5f;
    return model;
}

// Points in the model's pair order over the whole grid and beyond it: on the
// nodes, between them, on the edges, just inside and just outside the
// tolerance.
std::string PointsAcross(const ModelBytes& model) {
    const double offsets[] = {-0.5, -0.00011, -0.00009, 0, 0.3, 0.5, 0.75};
    std::string text;
    char line[80];
    for (double row = 0; row <= model.rowMax; ++row) {
        for (double column = 0; column <= model.columnMax; ++column) {
            for (double offset : offsets) {
                const double r = row + offset, c = column - offset / 2;
                const bool geodetic = model.flags & 0x01;
                std::snprintf(line, sizeof line, "%.6f %.6f\n", geodetic ? r : c, geodetic ? c : r);
                text += line;
            }
        }
    }
    return text + "6.00009 8.00009\n8.00011 6\n";
}

std::string Process(const TempFolder& folder, const ModelGrid& model, const char* method) {
    std::FILE* in = std::fopen(folder.File("INPUT.USR").c_str(), "rb");
    std::FILE* out = std::fopen(folder.File("OUTPUT.USR").c_str(), "wb");
    long pointNumber = 0;
    EXPECT_EQ(ProcessPoints(model, MethodFor(method), in, out, pointNumber), 0);
    std::fclose(in);
    std::fclose(out);
    return folder.Read("OUTPUT.USR").value_or("");
}

TEST(ModelValues, MappedAndReadModelsGiveTheSameOutputForEveryMethod) {
    // Values at odd and at even file offsets, after both coordinate blocks.
    const std::pair<std::uint16_t, std::uint8_t> layouts[] = {
        {2, 0x02}, {3, 0x02}, {64, 0x01}, {65, 0x01}};
    for (auto [bodyOffset, flags] : layouts) {
        TempFolder folder;
        const ModelBytes bytes = EdgeModel(bodyOffset, flags);
        folder.Write("MODEL.UDM", bytes.Bytes());
        folder.Write("INPUT.USR", PointsAcross(bytes));
        ModelGrid mapped, read;
        ASSERT_EQ(LoadModel(folder.File("MODEL.UDM"), mapped), ModelRefusal::None);
        {
            ReadWholeScope readWhole;
            ASSERT_EQ(LoadModel(folder.File("MODEL.UDM"), read), ModelRefusal::None);
        }
        ASSERT_TRUE(mapped.values.IsMapped());
        ASSERT_FALSE(read.values.IsMapped());
        for (const char* method : {"1", "2", "3", "4"}) {
            const std::string output = Process(folder, mapped, method);
            EXPECT_EQ(output, Process(folder, read, method)) << bodyOffset << " method " << method;
            // Both kinds of line, so that the comparison covers both.
            EXPECT_NE(output.find("32767.000"), std::string::npos);
            EXPECT_NE(output.find("12."), std::string::npos);
        }
    }
}

// Rewrites value `index` of the model file in place.
void RewriteValue(const std::string& path, std::size_t valuesStart, std::size_t index,
                  std::int16_t value) {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fseek(file, static_cast<long>(valuesStart + 2 * index), SEEK_SET), 0);
    const auto bits = static_cast<std::uint16_t>(value);
    std::fputc(bits & 0xFF, file);
    std::fputc(bits >> 8, file);
    std::fclose(file);
}

// A value changed in the file after loading shows through a mapping and not
// through values read into memory.
TEST(ModelValues, AreServedFromAMappingOfTheFile) {
    TempFolder folder;
    const ModelBytes bytes = EdgeModel(2, 0x02);
    const std::size_t valuesStart = bytes.Bytes().size() - 2 - 2 * bytes.values.size();
    for (bool mapping : {true, false}) {
        folder.Write("MODEL.UDM", bytes.Bytes());
        ModelGrid model;
        if (mapping) {
            ASSERT_EQ(LoadModel(folder.File("MODEL.UDM"), model), ModelRefusal::None);
        } else {
            ReadWholeScope readWhole;
            ASSERT_EQ(LoadModel(folder.File("MODEL.UDM"), model), ModelRefusal::None);
        }
        EXPECT_EQ(model.values.IsMapped(), mapping);
        EXPECT_EQ(model.values[10], bytes.values[10]);
        RewriteValue(folder.File("MODEL.UDM"), valuesStart, 10, -4321);
        // Moving the model keeps its values where they are.
        const ModelGrid moved = std::move(model);
        EXPECT_EQ(moved.values[10], mapping ? -4321 : bytes.values[10]) << mapping;
        EXPECT_EQ(moved.values[62], bytes.values[62]) << mapping;
    }
}

}  // namespace
}  // namespace undix
