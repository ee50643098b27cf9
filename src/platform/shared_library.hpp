// A shared library opened by its full path, and the addresses of its functions.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name under which the shared library called `name`, of interface
// number `soversion`, is loaded ("libX.so.1", "X.dll").
std::string SharedLibraryFileName(std::string_view name, int soversion);

class SharedLibrary {
public:
    using Function = void (*)();

    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library at the absolute `path` (the loader searches nowhere
    // else); on failure, the loader's words in `reason`.
    bool Open(const std::string& path, std::string& reason);
    bool IsOpen() const { return handle_ != nullptr; }

    // The exported function `name`, or null.
    Function Find(const char* name) const;

private:
    void* handle_ = nullptr;
};

}  // namespace platform
