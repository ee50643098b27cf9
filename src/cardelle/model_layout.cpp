#include "model_layout.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

#include "model_format.hpp"

namespace cardelle {

namespace {

namespace format = model_format;

constexpr std::uint16_t kBodyOffset = 64;
// The checksum covers the bytes from the one after the magic number.
constexpr std::size_t kChecksumStart = kBodyOffset + format::kMagicBytes;
constexpr std::string_view kTitle = "UDM geoid model written by Cardelle";
constexpr std::size_t kFieldsPerPoint = 4;
constexpr std::size_t kSeparationField = 2;

// Little-endian output of the file's fields.
class ByteWriter {
  public:
    std::vector<std::uint8_t> bytes;

    void U8(std::uint8_t value) { bytes.push_back(value); }
    void U16(std::uint16_t value) { Unsigned(value, 2); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void F64(double value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
    // A fixed-size text field, cut to its size and padded with NULs.
    void Text(std::string_view text, std::size_t size) {
        text = text.substr(0, size);
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.resize(bytes.size() + size - text.size(), 0);
    }

  private:
    void Unsigned(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
};

// What a separation is multiplied by to give the stored value; 0 for an
// unknown units code.
double ScaleOf(std::int16_t unitsCode) {
    if (unitsCode < 0 || unitsCode > 0xFF) return 0;
    return format::DivisorOf(static_cast<std::uint8_t>(unitsCode));
}

void WriteBody(ByteWriter& out, const ModelDescription& model, double offset) {
    out.U16(format::kMagic);
    out.U32(static_cast<std::uint32_t>(model.n));
    out.U8(static_cast<std::uint8_t>(model.coordinateType));
    out.U8(static_cast<std::uint8_t>(model.unitsCode));
    out.F64(offset);
    out.Text(kTitle, format::kTextBytes);
    // Bits 0 and 1 always name the block that follows.
    out.U8(static_cast<std::uint8_t>((model.flags & ~format::kBlockFlags) | model.coordinateType));
}

void WriteCoordinateBlock(ByteWriter& out, const ModelDescription& model) {
    if (model.coordinateType == kGeographical) {
        out.Text(model.ellipsoidName, format::kTextBytes);
        out.F64(model.semiMajorAxis);
        out.F64(model.flattening);
    }
    for (double value : {model.y1, model.x1, model.yn, model.xn, model.spacingY, model.spacingX}) {
        out.F64(value);
    }
}

// Appends the stored values of points 1 to n; false when one does not fit.
bool WriteValues(ByteWriter& out, std::span<const double> points, const ValueScale& scale,
                 std::int32_t n) {
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        std::optional<std::int16_t> value =
            scale.Stored(points[kFieldsPerPoint * k + kSeparationField]);
        if (!value) return false;
        out.U16(static_cast<std::uint16_t>(*value));
    }
    return true;
}

// The numbers of the coordinate block are ones the calculator can serve.
bool HasUsableGeometry(const ModelDescription& model) {
    bool finite = std::isfinite(model.x1) && std::isfinite(model.y1) && std::isfinite(model.xn) &&
                  std::isfinite(model.yn);
    bool ellipsoid = model.coordinateType != kGeographical ||
                     (std::isfinite(model.semiMajorAxis) && std::isfinite(model.flattening));
    // A geographical model's limits are radians, which the calculator wraps
    // by whole turns.
    bool radians = model.coordinateType != kGeographical ||
                   format::AreRadianLimits(model.y1, model.yn, model.x1, model.xn);
    return finite && ellipsoid && radians && format::IsPositiveSpacing(model.spacingX) &&
           format::IsPositiveSpacing(model.spacingY) &&
           format::CellsFitTheIndex(model.x1, model.xn, model.spacingX) &&
           format::CellsFitTheIndex(model.y1, model.yn, model.spacingY);
}

// The count of nodes from `first` to `last` at `spacing` agrees with
// `count`, rounded as the import rounds it.
bool SpansCount(double first, double last, double spacing, std::int32_t count) {
    return std::fabs((last - first) / spacing - (count - 1.0)) <= 0.5;
}

bool IsWritable(const ModelDescription& model, double offset) {
    return IsWritableOffset(offset) && IsUsableDescription(model);
}

// The file's length in bytes with `values` values, so that its bytes take one
// allocation.
std::size_t FileSize(const ModelDescription& model, std::int32_t values) {
    std::size_t block = model.coordinateType == kGeographical
                            ? format::kEllipsoidBytes + format::kExtentBytes
                            : format::kExtentBytes;
    return kBodyOffset + format::kBlockOffset + block + format::kMatrixHeaderBytes +
           static_cast<std::size_t>(values) * format::kValueBytes + format::kChecksumBytes;
}

}  // namespace

bool IsUsableDescription(const ModelDescription& model) {
    if ((model.coordinateType != kGeographical && model.coordinateType != kGrid) ||
        ScaleOf(model.unitsCode) == 0 || !HasUsableGeometry(model)) {
        return false;
    }
    // Rows x columns points, from the first to the last at the spacings.
    if (model.n < 1 || model.rowCount < 1 || model.n % model.rowCount != 0) return false;
    const std::int32_t columns = model.n / model.rowCount;
    return SpansCount(model.x1, model.xn, model.spacingX, columns) &&
           SpansCount(model.y1, model.yn, model.spacingY, model.rowCount);
}

bool IsWritableOffset(double offset) {
    return std::isfinite(offset) && std::fabs(offset) <= std::numeric_limits<float>::max();
}

std::optional<model_format::MisplacedNode> FirstMisplacedPoint(const ModelDescription& model,
                                                               std::span<const double> points) {
    const format::GridFrame grid{model.x1,       model.y1,       model.spacingX,
                                 model.spacingY, model.rowCount, model.n / model.rowCount};
    return format::FirstMisplacedNode(points, model.n, grid);
}

ValueScale::ValueScale(const ModelDescription& model, double offset)
    : base_(static_cast<float>(offset)), scale_(ScaleOf(model.unitsCode)) {}

std::optional<std::vector<std::uint8_t>> ComposeHead(const ModelDescription& model, double offset) {
    if (!IsWritable(model, offset)) return std::nullopt;
    ByteWriter out;
    out.bytes.reserve(FileSize(model, 0));
    out.U16(kBodyOffset);
    out.Text(kTitle, kBodyOffset - 2);
    WriteBody(out, model, offset);
    WriteCoordinateBlock(out, model);
    out.U8(static_cast<std::uint8_t>(model.unitsCode));
    out.F32(static_cast<float>(offset));
    out.U32(static_cast<std::uint32_t>(model.n / model.rowCount));
    out.U32(static_cast<std::uint32_t>(model.n));
    return std::move(out.bytes);
}

std::uint16_t HeadSum(std::span<const std::uint8_t> head) {
    return format::ByteSum(head.subspan(kChecksumStart));
}

Layout ComposeModelFile(const ModelDescription& model, std::span<const double> points,
                        double offset) {
    std::optional<std::vector<std::uint8_t>> head = ComposeHead(model, offset);
    if (!head || points.size() < kFieldsPerPoint * (static_cast<std::size_t>(model.n) + 1)) {
        return {{}, LayoutError::BadArgument};
    }
    ByteWriter out;
    out.bytes = std::move(*head);
    out.bytes.reserve(FileSize(model, model.n));
    if (!WriteValues(out, points, ValueScale(model, offset), model.n)) {
        return {{}, LayoutError::ValueTooLarge};
    }
    out.U16(format::Checksum(std::span(out.bytes).subspan(kChecksumStart)));
    return {std::move(out.bytes), std::nullopt};
}

}  // namespace cardelle
