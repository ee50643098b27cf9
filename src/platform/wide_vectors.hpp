// Loops that run for every node of a grid are compiled twice: for any
// processor of the architecture, and on x86-64 again for processors with
// AVX2, whose vector instructions take four doubles instead of two. A loop's
// body is one inline function; AVX2_CODE marks the copy compiled for AVX2,
// and ProcessorHasAvx2 tells at run time which copy to call.
#pragma once

namespace platform {

#if defined(__x86_64__)
#define AVX2_CODE [[gnu::target("avx2")]]
inline bool ProcessorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#else
#define AVX2_CODE
inline bool ProcessorHasAvx2() {
    return false;
}
#endif

}  // namespace platform
