// Numbers under the user's locale: QApplication takes the C library's locale
// from the environment, and the program sets numbers back to "C". The suite
// runs again under de_DE.UTF-8 (a decimal comma), with the whole imports of
// import_test, whose models and results must come out as under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "numbers.hpp"

namespace brivane {
namespace {

std::string Category(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name == nullptr ? "" : name;
}

TEST(Locale, NumbersStayInTheCLocaleWhatEverTheUsersLocale) {
    const char* wanted = std::getenv("LC_ALL");
    if (wanted != nullptr && *wanted != '\0' && Category(LC_CTYPE) != wanted) {
        GTEST_SKIP() << "the locale " << wanted
                     << " is not installed (scripts/install-deps generates de_DE.UTF-8)";
    }
    EXPECT_EQ(Category(LC_NUMERIC), "C");
    EXPECT_EQ(TextToDouble("0.5"), 0.5);
    EXPECT_EQ(TextToDouble("-12.25"), -12.25);
    EXPECT_EQ(FormatWithPoint(43.1204, "0.000"), "43.120");
}

}  // namespace
}  // namespace brivane
