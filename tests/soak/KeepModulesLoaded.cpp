// Libraries opened at run time stay mapped until the process ends.
//
// LeakSanitizer looks for leaks after exit() has run, when the X and GL
// libraries have already dlclose()d what they loaded (the DRI driver, Mesa's
// gallium and LLVM). A block such a module still held is then reported from
// "<unknown module>", where the suppressions by library name cannot match it,
// and the soak fails on a leak that is not ours. Making dlclose() keep the
// module mapped lets every report name its library again. None of the game's
// own code is loaded with dlopen, so nothing of ours can hide behind this.
//
// Linked into the soak binary only, and exported so that the libraries'
// calls bind to it rather than to libc's.
extern "C" int dlclose(void*)
{
    return 0;
}
