// The number readers of Brivane on any text.
#include "numbers.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.hpp"

namespace {

bool SameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = brivane::TextToDouble(text);
    const double pointOnly = brivane::TextToDoublePointOnly(text);
    brivane::NumberAfterLetters(text);
    // The two readers differ only in what a "," means.
    if (text.find(',') == std::string_view::npos) {
        fuzz::Require(SameNumber(value, pointOnly), "without a comma both readers agree");
    }
    return 0;
}
