// A writer library that lacks three of its four functions, to show that the
// binding names what is missing.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t WriteHeaderFileUDM(const char*) {
    return 0;
}
