// The calculator's configuration file and the working paths composed around it.
//
// The file holds three key lines, "[File]=<model>", "[Language]=<language>" and
// "[Interpolation]=<method>", among comment lines (first word starts with "#"),
// blank lines and other lines, which are ignored. A key counts when the line's
// first word begins with it (case-sensitive); its value is the first word of
// the text between the first run of "=" and the next "=". The last occurrence
// of a key wins. A line ends at CR, LF or CR LF; a UTF-8 byte-order mark at
// the start of the file is skipped.
#pragma once

#include <string>

namespace undix {

struct Configuration {
    std::string modelName;       // value of "[File]"
    std::string cLanguage;       // value of "[Language]"
    std::string cInterpolation;  // value of "[Interpolation]"
};

struct WorkingPaths {
    std::string modelPath;
    std::string inputPath;   // INPUT.USR
    std::string outputPath;  // OUTPUT.USR
    std::string reportPath;  // ERROR.TXT
};

// Reads the configuration file at `path` into `configuration`, leaving a target
// as it was when its key is absent or has no value. Returns 0, or 1 when the
// file cannot be opened or is not a regular file.
int ReadIniFile(const std::string& path, Configuration& configuration);

// Composes the four paths in the current working folder and reads the
// configuration file `strIniFileName` found there. Returns 0, 5 when the
// working folder cannot be determined (no path set), or 6 when the
// configuration file cannot be opened (the ERROR.TXT path is set by then).
int ComposePaths(const std::string& strIniFileName, WorkingPaths& paths,
                 Configuration& configuration);

}  // namespace undix
