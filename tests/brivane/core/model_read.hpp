// One read of a model file through a model reader (a national converter or
// the generic reader), keeping all that a test looks at afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "converter_contract.hpp"
#include "numbers.hpp"
#include "pipeline.hpp"
#include "point_table.hpp"
#include "recording_ui.hpp"
#include "shared_state.hpp"
#include "temp_folder.hpp"

namespace brivane {

// What a reader tells the user of a file that does not fit its layout.
inline constexpr char kCannotComputeText[] = "Unable to compute the selected file";

// How a converter's report of any other failure begins; the cause follows.
inline std::string UnhandledPrefix(const std::string& converter) {
    return "Unhandler Error in " + converter + "\r\n";
}

// The report of a converter that cannot open `path`.
inline std::string CannotOpenText(const std::string& converter, const std::string& path) {
    return UnhandledPrefix(converter) + "The file " + path + " cannot be opened.";
}

// The offset and units code a reader sets for separations from `lowest` to
// `highest`.
struct ExpectedOffset {
    ExpectedOffset(double lowest, double highest) {
        ComputeOffsetAndUnits(lowest, highest, offset, unitsCode);
    }
    double offset = 0;
    int unitsCode = 0;
};

// A node a test expects: its number, where it lies in degrees, and its
// separation.
struct NodeInDegrees {
    long k;
    double longitude, latitude, separation;
};

// Reads with fresh state and default settings; a test sets what it needs
// before `Read`, and a later `Read` starts from what the earlier one left.
class ModelRead {
  public:
    ModelRead(ModelReader reader, std::string fileName)
        : reader_(reader), fileName_(std::move(fileName)) {}

    // Writes `content` as the model file in the folder, then reads it.
    bool Read(const std::string& content) {
        folder.Write(fileName_, content);
        return ReadPath(folder.File(fileName_));
    }
    bool Read(std::span<const std::uint8_t> content) {
        folder.Write(fileName_, content);
        return ReadPath(folder.File(fileName_));
    }
    bool ReadPath(const std::string& path) {
        return reader_(state, settings, ui, path, offset, unitsCode);
    }

    long N() const { return state.dPoints.UpperBound(); }
    double At(int field, long k) const { return state.dPoints.At(field, k); }
    double X(long k) const { return At(kFieldX, k); }
    double Y(long k) const { return At(kFieldY, k); }
    double Separation(long k) const { return At(kFieldSeparation, k); }
    double Mark(long k) const { return At(kFieldExclusion, k); }
    // Column 0 of the table holds no point: every field stays 0.
    void ExpectColumnZeroEmpty() const {
        for (int f = 0; f < kFieldsPerPoint; ++f)
            EXPECT_EQ(At(f, 0), 0.0) << "column 0 is no point";
    }
    // Each of `nodes` lies where it should, in radians, and holds its value.
    void ExpectValuedNodes(const std::vector<NodeInDegrees>& nodes) const {
        for (const NodeInDegrees& node : nodes) {
            SCOPED_TRACE(node.k);
            EXPECT_NEAR(X(node.k), DegreesToRadians(node.longitude), 1e-12);
            EXPECT_NEAR(Y(node.k), DegreesToRadians(node.latitude), 1e-12);
            EXPECT_EQ(Separation(node.k), node.separation);
            EXPECT_EQ(Mark(node.k), 0.0);
        }
    }
    // The separations of points 1 to N.
    std::vector<double> Separations() const {
        std::vector<double> values;
        for (long k = 1; k <= N(); ++k) values.push_back(Separation(k));
        return values;
    }

    testing_support::TempFolder folder;
    SharedState state;
    WindowSettings settings;
    RecordingUi ui;
    double offset = -1;
    int unitsCode = 0;

  private:
    ModelReader reader_;
    std::string fileName_;
};

}  // namespace brivane
