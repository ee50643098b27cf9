/*
 * Translates the loader's refusal reasons for two kinds of caller: a run needs a number, a reader
 * of model files needs a phrase. Both functions are switches over the same enumeration and keep no
 * state.
 */
#include "model_refusal.hpp"

#include "report_codes.hpp"

namespace undix {

int ReportCodeFor(ModelRefusal refusal) {
    switch (refusal) {
        case ModelRefusal::None: return 0;
        case ModelRefusal::NotOpened: return kModelNotOpened;
        // This code is -1. It stops the run like any nonzero code, but RunUndix writes a report
        // only for codes above 0.
        case ModelRefusal::NoCoordinateBlock: return kNoCoordinateBlock;
        // The remaining reasons share code 4, HeaderCut and OutOfMemory alike, and a newly added
        // reason lands here too unless it gets its own case.
        default: return kModelUnreadable;
    }
}

const char* Describe(ModelRefusal refusal) {
    // Without a default label, a compiler that warns about unhandled enumerators can point at a
    // reason added without its text.
    switch (refusal) {
        case ModelRefusal::None: return "the model was loaded";
        case ModelRefusal::NotOpened: return "no regular file of that name can be opened";
        case ModelRefusal::NoCoordinateBlock:
            return "the flags name neither a geographical nor a grid block";
        case ModelRefusal::HeaderCut: return "the file ends before its header fields do";
        case ModelRefusal::BadMagic: return "the magic number is not 0x9CAE";
        case ModelRefusal::UnknownUnitsCode: return "the units code is not 1, 2 or 4";
        case ModelRefusal::NoColumns: return "the column count is 0";
        case ModelRefusal::FewerValuesThanColumns:
            return "the value count is below the column count";
        case ModelRefusal::NonFiniteEllipsoid:
            return "the ellipsoid's semi-major axis or flattening is not a finite number";
        case ModelRefusal::NonFiniteLimit: return "a minimum or maximum is not a finite number";
        case ModelRefusal::UnusableSpacing: return "a spacing is not a positive number";
        case ModelRefusal::TooManyCells:
            return "the extent holds more cells than a 32-bit index can count";
        case ModelRefusal::NonFiniteBaseValue: return "the base value is not a finite number";
        case ModelRefusal::ValuesCut: return "the file ends before the values its count announces";
        case ModelRefusal::OutOfMemory: return "the values do not fit in memory";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return "unknown reason";
}

}  // namespace undix
