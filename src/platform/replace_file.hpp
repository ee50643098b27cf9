// Replacing a file's contents as one step: the new contents go into a fresh
// temporary file beside it, which is then renamed over it. An interrupted or
// failed write leaves the old file as it was, and a symbolic link of that
// name is replaced itself, never written through.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Puts `contents` into `target`; false (with `target` unchanged and no
// temporary file left) when that cannot be done.
bool ReplaceFileContents(const std::string& target, std::string_view contents);

}  // namespace platform
