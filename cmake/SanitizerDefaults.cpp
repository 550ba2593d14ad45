// Linked into every program of a sanitizer build (TAMBER_SANITIZE), so that a test, the
// program started by hand and the end-to-end suite stop at the first finding alike.
// ASAN_OPTIONS and UBSAN_OPTIONS from the environment still override these, key by key.

extern "C" {

// Leaks are not checked: Qt and the X libraries keep memory until the process ends.
const char* __asan_default_options()
{
    return "detect_leaks=0:abort_on_error=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
