// Why the loader did not give a model: the run turns each reason into its
// report (most into the one report 104), while a reader of model files can
// tell the user which check the file failed.
#pragma once

namespace undix {

enum class ModelRefusal {
    None,                    // loaded
    NotOpened,               // no regular file that can be opened for reading
    NoCoordinateBlock,       // the flags name neither coordinate block
    HeaderCut,               // the file ends before its header fields do
    BadMagic,                // the magic number is not 0x9CAE
    UnknownUnitsCode,        // the units code is not 1, 2 or 4
    NoColumns,               // the column count is 0
    FewerValuesThanColumns,  // the value count is below the column count
    NonFiniteEllipsoid,      // the semi-major axis or the flattening is no finite number
    NonFiniteLimit,          // a minimum or maximum is no finite number
    UnusableSpacing,         // a spacing is not a positive number
    TooManyCells,            // the extent holds more cells than a 32-bit index counts
    NonFiniteBaseValue,      // the base value is no finite number
    ValuesCut,               // the file ends before the values its count announces
    OutOfMemory,             // no memory for the values
};

// The report code of a refusal: 0 for None, kModelNotOpened,
// kModelUnreadable, or kNoCoordinateBlock (no report at all).
int ReportCodeFor(ModelRefusal refusal);

// A short English description of the refusal, such as "the magic number is
// not 0x9CAE", to follow "The model file is refused: ".
const char* Describe(ModelRefusal refusal);

}  // namespace undix
