// ERROR.TXT: the numbered report a failed run leaves for the office program.
#pragma once

#include <string>

namespace undix {

// Writes report 100 + `code` (code 1 to 7) to `reportPath`, replacing any earlier
// file, in Spanish when `cLanguage` begins with "s" or "S" and in English
// otherwise. Report 104 names the model file `modelPath`; report 107 names the
// point `pointNumber` at which reading stopped. Any other code writes nothing,
// and a file that cannot be created is left unwritten; one that cannot be
// written completely is removed.
void WriteErrorReport(int code, const std::string& modelPath, const std::string& reportPath,
                      const std::string& cLanguage, long pointNumber = 0);

}  // namespace undix
