/*
 * Wraps the dlopen calls: one object holds one handle, which Open sets, Find searches and the
 * destructor closes.
 */
#include "shared_library.hpp"

#include <dlfcn.h>

namespace platform {

std::string SharedLibraryFileName(std::string_view name, int soversion) {
    return "lib" + std::string(name) + ".so." + std::to_string(soversion);
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

bool SharedLibrary::Open(const std::string& path, std::string& reason) {
    // RTLD_NOW resolves undefined symbols here, so a library that lacks one fails in Open and not
    // at some later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) return true;
    const char* error = dlerror();
    reason = error != nullptr ? error : "unknown error";
    return false;
}

SharedLibrary::Function SharedLibrary::Find(const char* name) const {
    // POSIX guarantees that a function's address survives the trip through void*.
    return reinterpret_cast<Function>(dlsym(handle_, name));
}

}  // namespace platform
