/*
 * Feeds text to the point loop through in-memory streams, then checks the returned code against
 * the lines written and the point number reached. The caller gets the code back and decides which
 * outcomes it accepts.
 */
#include "points_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "fuzz_check.hpp"
#include "point_loop.hpp"
#include "report_codes.hpp"

namespace fuzz {

namespace {

long LinesOf(const char* text, std::size_t size) {
    long lines = 0;
    for (std::size_t i = 0; i < size; ++i) lines += text[i] == '\n';
    return lines;
}

}  // namespace

undix::InterpolationMethod MethodForSize(std::size_t size) {
    static constexpr undix::InterpolationMethod kMethods[] = {
        undix::InterpolateBilinear, undix::InterpolateBicubic, undix::InterpolateInverseDistance,
        undix::InterpolateBiquadratic};
    // A size of 6 gives 6 % 4 = 2, inverse distance, so replaying an input picks the same method.
    return kMethods[size % std::size(kMethods)];
}

int RunPoints(const undix::ModelGrid& model, undix::InterpolationMethod method,
              std::string_view input) {
    // fmemopen refuses an empty buffer: an empty input is read from one blank.
    std::string text = input.empty() ? std::string(" ") : std::string(input);
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    char* written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE* out = open_memstream(&written, &writtenSize);
    Require(in != nullptr && out != nullptr, "the in-memory streams open");
    long pointNumber = 0;
    const int code = undix::ProcessPoints(model, method, in, out, pointNumber);
    std::fclose(in);
    // Closing flushes the stream and settles written and writtenSize, so the lines are counted
    // only afterwards; the buffer must then be freed here.
    std::fclose(out);
    const long lines = LinesOf(written, writtenSize);
    std::free(written);
    Require(code == 0 || code == undix::kInputNotPairs, "the points end in success or report 107");
    // On success pointNumber stands one past the last pair: after three pairs it is 4.
    if (code == 0) Require(lines == pointNumber - 1, "one line is written per pair");
    if (code == undix::kInputNotPairs) Require(pointNumber >= 1, "report 107 names a point");
    return code;
}

}  // namespace fuzz
