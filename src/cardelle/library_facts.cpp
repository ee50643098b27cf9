// What the library says about itself: its version and the words for its
// result codes, for callers that show them to a user.
#include "cardelle.h"

namespace {

// One text per code of cardelle.h, indexed by the code.
constexpr const char* kCodeTexts[] = {
    "done",
    "a bad argument: a missing text or table, or a count, type, units code, spacing, extent "
    "or number the model cannot take",
    "the calls before this one were not made",
    "a separation does not fit -32767..32766 once scaled",
    "the file could not be written or put in place",
    "out of memory; nothing is written",
    "the row source asked to stop; nothing is written",
};
static_assert(sizeof(kCodeTexts) / sizeof(kCodeTexts[0]) == CARDELLE_STOPPED + 1,
              "a text for every code");

}  // namespace

extern "C" {

int32_t CARDELLE_CALL CardelleVersion(const char** text) {
    if (text != nullptr) *text = CARDELLE_VERSION_TEXT;
    return CARDELLE_VERSION_NUMBER;
}

const char* CARDELLE_CALL CardelleErrorText(int32_t code) {
    if (code < CARDELLE_OK || code > CARDELLE_STOPPED) return nullptr;
    return kCodeTexts[code];
}

}  // extern "C"
