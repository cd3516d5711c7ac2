// The GL driver (Mesa llvmpipe) keeps allocations until the process ends, which LeakSanitizer
// reports as leaks in every drawing test. Leak checks are off for this binary only; address and
// undefined-behaviour checks stay on. An ASAN_OPTIONS that names detect_leaks still wins.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
