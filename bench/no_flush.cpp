// Preloaded (LD_PRELOAD) under a program to time it without its flushes to
// the disk: fsync and fdatasync return at once. Only the benchmark uses it,
// as the baseline of what the flushes cost.
extern "C" int fsync(int) {
    return 0;
}

extern "C" int fdatasync(int) {
    return 0;
}
