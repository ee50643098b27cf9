#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cardelle.h"

namespace {

// PROJECT_VERSION's numbers, read here apart from the header's macros.
int32_t ProjectVersionNumber() {
    const std::string text = PROJECT_VERSION;
    const size_t first = text.find('.'), second = text.find('.', first + 1);
    return std::stoi(text.substr(0, first)) * 10000 +
           std::stoi(text.substr(first + 1, second - first - 1)) * 100 +
           std::stoi(text.substr(second + 1));
}

TEST(CardelleVersion, IsTheToolsetsAsNumberAndText) {
    const char* text = nullptr;
    EXPECT_EQ(CardelleVersion(&text), ProjectVersionNumber());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, PROJECT_VERSION);
    EXPECT_EQ(CardelleVersion(nullptr), ProjectVersionNumber());
}

TEST(CardelleVersion, MacrosGiveTheHeadersVersion) {
    EXPECT_EQ(CARDELLE_VERSION_NUMBER, ProjectVersionNumber());
    EXPECT_STREQ(CARDELLE_VERSION_TEXT, PROJECT_VERSION);
    EXPECT_EQ(CARDELLE_COMPUTE_VERSION(2, 13, 7), 21307);
    EXPECT_LT(CARDELLE_COMPUTE_VERSION(1, 9, 99), CARDELLE_COMPUTE_VERSION(1, 10, 0));
}

TEST(CardelleErrorText, NamesEveryCode) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {CARDELLE_OK, "done"},
        {CARDELLE_BAD_ARGUMENT,
         "a bad argument: a missing text or table, or a count, type, units code, spacing, extent "
         "or number the model cannot take"},
        {CARDELLE_OUT_OF_ORDER, "the calls before this one were not made"},
        {CARDELLE_VALUE_TOO_LARGE, "a separation does not fit -32767..32766 once scaled"},
        {CARDELLE_FILE_FAILED, "the file could not be written or put in place"},
        {CARDELLE_OUT_OF_MEMORY, "out of memory; nothing is written"},
        {CARDELLE_STOPPED, "the row source asked to stop; nothing is written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(CardelleErrorText(c.code), nullptr);
        EXPECT_STREQ(CardelleErrorText(c.code), c.text);
    }
}

TEST(CardelleErrorText, IsNullForACodeItDoesNotKnow) {
    for (const int32_t code : {-1, 7, 100, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(CardelleErrorText(code), nullptr);
    }
}

TEST(CardelleErrorText, NamesTheCodeAWriteCallReturns) {
    EXPECT_EQ(WriteBodyFileUDM("never-begun.UDM", 2, 6), CARDELLE_OUT_OF_ORDER);
    EXPECT_STREQ(CardelleErrorText(WriteBodyFileUDM("never-begun.UDM", 2, 6)),
                 "the calls before this one were not made");
}

}  // namespace
