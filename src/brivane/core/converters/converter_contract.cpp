/*
 * Turns exceptions thrown inside a converter into a report and false, and holds the numeric
 * helpers converters share.
 */
#include "converter_contract.hpp"

#include <cmath>
#include <new>

#include "separation_range.hpp"

namespace brivane {

bool RunConverter(UserInterface& ui, const std::string& name, const std::function<bool()>& body) {
    // FormatError and std::bad_alloc derive from std::exception, so their handlers must stay ahead
    // of the general one.
    try {
        return body();
    } catch (const ConversionStopped&) {
        ui.HidePage(Page::Form_Reader_3);
        ui.ShowPage(Page::Form_Geoid_model_file);
    } catch (const FormatError&) {
        ReportUnhandledError(ui, kCannotCompute, name, {});
    } catch (const std::bad_alloc&) {
        throw;  // told in plain words by the pipeline, which knows the file
    } catch (const std::exception& error) {
        ReportUnhandledError(ui, 5, name, error.what());
    }
    return false;
}

void OpenConverterFile(TextFile& file, const std::string& path) {
    if (!file.Open(path)) throw std::runtime_error("The file " + path + " cannot be opened.");
}

std::int16_t Count16(double value) {
    double count = RoundHalfEven(value);
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(count >= 0 && count <= INT16_MAX)) throw FormatError();
    return static_cast<std::int16_t>(count);
}

void ComputeOffsetAndUnits(double lowest, double highest, double& offset, int& unitsCode) {
    constexpr double kLargestMillimetreRange = 32.0;
    // From 0 to 70 the offset is 35 and highest lies 35 above it, giving centimetres; from 0 to 60
    // it is 30, giving millimetres.
    offset = std::floor((lowest + highest) / 2 * 1000) / 1000;
    unitsCode = highest - offset <= kLargestMillimetreRange ? kMillimetres : kCentimetres;
}

}  // namespace brivane
