#include "row_stream.hpp"

#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "atomic_file.hpp"
#include "model_format.hpp"
#include "model_layout.hpp"
#include "wide_vectors.hpp"

namespace cardelle {

namespace {

bool Put(platform::AtomicFile& file, std::span<const std::uint8_t> bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file.File()) == bytes.size();
}

// The stored values of `separations`, little-endian, into `bytes`, their
// bytes added to `sum`; false when one does not fit. One pass without
// branches (it runs for every node of a grid of hundreds of millions), the
// scale and the output copied in so that nothing the loop writes can change
// them.
[[gnu::always_inline]] inline bool EncodeRow(std::span<const double> separations,
                                             const ValueScale scale, std::span<std::uint8_t> bytes,
                                             std::uint16_t& sum) {
    std::uint32_t misfits = 0;
    std::uint32_t rowSum = 0;  // wraps modulo 2^32, a multiple of the sum's 2^16
    for (std::size_t m = 0; m < separations.size(); ++m) {
        const std::int32_t rounded = scale.Rounded(separations[m]);
        misfits |= static_cast<std::uint32_t>(!ValueScale::Fits(rounded));
        const std::uint16_t stored = ValueScale::Bits(rounded);
        const auto low = static_cast<std::uint8_t>(stored);
        const auto high = static_cast<std::uint8_t>(stored >> 8);
        bytes[2 * m] = low;
        bytes[2 * m + 1] = high;
        rowSum += low + high;
    }
    sum = static_cast<std::uint16_t>(sum + rowSum);
    return misfits == 0;
}

// The same loop, compiled again for AVX2.
AVX2_CODE bool EncodeRowWithAvx2(std::span<const double> separations, const ValueScale& scale,
                                 std::span<std::uint8_t> bytes, std::uint16_t& sum) {
    return EncodeRow(separations, scale, bytes, sum);
}

bool Encode(std::span<const double> separations, const ValueScale& scale,
            std::span<std::uint8_t> bytes, std::uint16_t& sum) {
    if (platform::ProcessorHasAvx2()) return EncodeRowWithAvx2(separations, scale, bytes, sum);
    return EncodeRow(separations, scale, bytes, sum);
}

}  // namespace

std::int32_t StreamModelFile(const char* outputFile, const ModelDescription& model, double offset,
                             CardelleRowSource source, void* context) {
    std::optional<std::vector<std::uint8_t>> head = ComposeHead(model, offset);
    if (!head || source == nullptr) return CARDELLE_BAD_ARGUMENT;
    const std::int32_t columns = model.n / model.rowCount;
    std::vector<double> separations(static_cast<std::size_t>(columns));
    std::vector<std::uint8_t> bytes(separations.size() * model_format::kValueBytes);
    const ValueScale scale(model, offset);
    // Every return before the commit removes the temporary file.
    platform::AtomicFile file;
    if (!file.Open(outputFile, platform::FileMode::Binary) || !Put(file, *head)) {
        return CARDELLE_FILE_FAILED;
    }
    std::uint16_t sum = HeadSum(*head);
    // The system writes a large model to the disk as it comes, not all of
    // it in the final flush.
    constexpr std::size_t kBytesBeforeWritingToDisk = 32 << 20;
    std::size_t pending = 0;
    for (std::int32_t row = 0; row < model.rowCount; ++row) {
        if (source(context, row, separations.data(), columns) != 0) return CARDELLE_STOPPED;
        if (!Encode(separations, scale, bytes, sum)) return CARDELLE_VALUE_TOO_LARGE;
        if (!Put(file, bytes)) return CARDELLE_FILE_FAILED;
        pending += bytes.size();
        if (pending >= kBytesBeforeWritingToDisk) {
            file.StartWritingToDisk();
            pending = 0;
        }
    }
    const std::uint16_t checksum = model_format::ChecksumOfSum(sum);
    const std::uint8_t tail[2] = {static_cast<std::uint8_t>(checksum),
                                  static_cast<std::uint8_t>(checksum >> 8)};
    if (!Put(file, tail)) return CARDELLE_FILE_FAILED;
    return file.Commit() ? CARDELLE_OK : CARDELLE_FILE_FAILED;
}

}  // namespace cardelle
