/*
 * Turns a failure code into a numbered block of text and writes it to the report file. The code
 * selects a pair of line tables, the language picks one of the two, and WriteLines prints it,
 * working the run's details into one line of the two reports that carry them. The text goes
 * through an AtomicFile that is opened, filled and then committed, the commit depending on every
 * line having been written. The caller gets no result back, so a report that could not be made
 * passes silently.
 */
#include "error_report.hpp"

#include <cctype>
#include <cstdio>
#include <span>

#include "atomic_file.hpp"
#include "report_codes.hpp"
#include "report_texts.hpp"

namespace undix {

namespace {

using ReportLines = std::span<const char* const>;

constexpr const char* kReport101En[] = {sMsg_101_1_en, sMsg_101_2_en, sMsg_101_3_en, sMsg_101_4_en,
                                        sMsg_101_5_en};
constexpr const char* kReport101Sp[] = {sMsg_101_1_sp, sMsg_101_2_sp, sMsg_101_3_sp, sMsg_101_4_sp,
                                        sMsg_101_5_sp};
constexpr const char* kReport102En[] = {sMsg_102_1_en, sMsg_102_2_en, sMsg_102_3_en, sMsg_102_4_en,
                                        sMsg_102_5_en};
constexpr const char* kReport102Sp[] = {sMsg_102_1_sp, sMsg_102_2_sp, sMsg_102_3_sp, sMsg_102_4_sp,
                                        sMsg_102_5_sp};
constexpr const char* kReport103En[] = {sMsg_103_1_en, sMsg_103_2_en, sMsg_103_3_en,
                                        sMsg_103_4_en, sMsg_103_5_en, sMsg_103_6_en};
constexpr const char* kReport103Sp[] = {sMsg_103_1_sp, sMsg_103_2_sp, sMsg_103_3_sp,
                                        sMsg_103_4_sp, sMsg_103_5_sp, sMsg_103_6_sp};
constexpr const char* kReport104En[] = {sMsg_104_1_en, sMsg_104_2_en, sMsg_104_3_en, sMsg_104_4_en,
                                        sMsg_104_5_en};
constexpr const char* kReport104Sp[] = {sMsg_104_1_sp, sMsg_104_2_sp, sMsg_104_3_sp, sMsg_104_4_sp,
                                        sMsg_104_5_sp};
constexpr const char* kReport105En[] = {sMsg_105_1_en, sMsg_105_2_en, sMsg_105_3_en, sMsg_105_4_en};
constexpr const char* kReport105Sp[] = {sMsg_105_1_sp, sMsg_105_2_sp, sMsg_105_3_sp, sMsg_105_4_sp};
constexpr const char* kReport106En[] = {sMsg_106_1_en, sMsg_106_2_en, sMsg_106_3_en,
                                        sMsg_106_4_en, sMsg_106_5_en, sMsg_106_6_en,
                                        sMsg_106_7_en, sMsg_106_8_en, sMsg_106_9_en};
constexpr const char* kReport106Sp[] = {sMsg_106_1_sp, sMsg_106_2_sp, sMsg_106_3_sp,
                                        sMsg_106_4_sp, sMsg_106_5_sp, sMsg_106_6_sp,
                                        sMsg_106_7_sp, sMsg_106_8_sp, sMsg_106_9_sp};
constexpr const char* kReport107En[] = {sMsg_107_1_en, sMsg_107_2_en, sMsg_107_3_en, sMsg_107_4_en};
constexpr const char* kReport107Sp[] = {sMsg_107_1_sp, sMsg_107_2_sp, sMsg_107_3_sp, sMsg_107_4_sp};

// Each language has its own span and so its own length; WriteLines takes the number of lines from
// the span it is given.
struct Report {
    ReportLines english, spanish;
};

// The position is the key: code 4 reads index 3, the pair for report 104. A new report belongs at
// the end, and the range check in WriteErrorReport follows the array's size.
constexpr Report kReports[] = {
    {kReport101En, kReport101Sp}, {kReport102En, kReport102Sp}, {kReport103En, kReport103Sp},
    {kReport104En, kReport104Sp}, {kReport105En, kReport105Sp}, {kReport106En, kReport106Sp},
    {kReport107En, kReport107Sp},
};

// An empty value means English. The cast is needed because tolower is undefined for a negative
// char, which a byte above 127 can be.
bool IsSpanish(const std::string& cLanguage) {
    return !cLanguage.empty() && std::tolower(static_cast<unsigned char>(cLanguage[0])) == 's';
}

// Index of the line that is composed with the run's details: line 4 of
// report 104 (followed by the model path and line 5) and of report 107
// (followed by the point number).
constexpr std::size_t kComposedLine = 3;

// Writes the report's lines; false when any of them could not be written.
bool WriteLines(std::FILE* file, int code, ReportLines lines, const std::string& modelPath,
                long pointNumber) {
    bool written = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int result;
        if (code == kModelUnreadable && i == kComposedLine) {
            result = std::fprintf(file, "%s %s %s\n", lines[i], modelPath.c_str(), lines[i + 1]);
            ++i;
        } else if (code == kInputNotPairs && i == kComposedLine) {
            result = std::fprintf(file, "%s %ld.\n", lines[i], pointNumber);
        } else {
            result = std::fprintf(file, "%s\n", lines[i]);
        }
        // A negative fprintf result marks a failure. Once false the flag stays false, so a later
        // line that succeeds cannot hide it.
        written = written && result >= 0;
    }
    return written;
}

}  // namespace

void WriteErrorReport(int code, const std::string& modelPath, const std::string& reportPath,
                      const std::string& cLanguage, long pointNumber) {
    // Must come before the table is indexed: 0 would give index -1 and 8 would run past the last
    // entry.
    if (code < 1 || code > static_cast<int>(std::size(kReports))) return;
    const Report& report = kReports[code - 1];
    // Complete or absent, as OUTPUT.USR: a cut report (a full disk, say)
    // would mislead the office program.
    platform::AtomicFile file;
    if (!file.Open(reportPath, platform::FileMode::Text)) return;
    if (WriteLines(file.File(), code, IsSpanish(cLanguage) ? report.spanish : report.english,
                   modelPath, pointNumber)) {
        // Reached when all lines were written; otherwise the file goes out of scope uncommitted.
        file.Commit();
    }
}

}  // namespace undix
