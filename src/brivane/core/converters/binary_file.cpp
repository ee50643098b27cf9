/*
 * Reads a file strictly forward, checking each request against the length taken at opening.
 */
#include "binary_file.hpp"

#include <optional>
#include <stdexcept>

#include "converter_contract.hpp"
#include "file_access.hpp"

namespace brivane {

bool BinaryFile::Open(const std::string& path) {
    // Lets one object be opened again without leaking the earlier file.
    Close();
    file_ = platform::OpenRegularFile(path);
    if (file_ == nullptr) return false;
    std::optional<std::uint64_t> size = platform::LengthOf(file_);
    if (!size) {
        Close();
        return false;
    }
    size_ = *size;
    position_ = 0;
    return true;
}

void BinaryFile::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void BinaryFile::Read(std::span<std::uint8_t> bytes) {
    // position_ never exceeds size_, so the subtraction cannot wrap. With size_ 100 and position_
    // 96, 4 bytes are read and 5 refused.
    if (bytes.size() > size_ - position_) throw FormatError();
    // The file may have shrunk since it was opened.
    if (std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size()) throw FormatError();
    position_ += bytes.size();
}

void OpenConverterFile(BinaryFile& file, const std::string& path) {
    if (!file.Open(path)) throw std::runtime_error("The file " + path + " cannot be opened.");
}

}  // namespace brivane
