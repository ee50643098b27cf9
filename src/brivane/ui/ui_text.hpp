// Text between the windows and the core: a file's contents are bytes in the
// Windows code page (Latin-1 where the two agree), paths are the system's file
// names, and the program's own texts are UTF-8.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace brivane {

inline QString FromFileText(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToFileText(const QString& text) {
    return text.toLatin1().toStdString();
}

inline QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

inline QString FromProgramText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace brivane
