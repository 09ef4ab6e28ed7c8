// Linked into every program of the sanitized build (the driver, the tests, the
// tools), so every run, by a script or by hand, starts with these options;
// ASAN_OPTIONS still comes after them.
//
// NOTE: the leak checker of GCC 12's runtime (clang 14's alike) learns where a
// thread's dynamic TLS lies from its hook on __tls_get_addr. A block that starts
// 16 bytes into a page is taken for glibc 2.19's, and its range is read from the
// 16 bytes before it; on today's glibc those are heap bytes, and scanning that
// range crashes the tracer at exit ("Tracer caught signal 11 ... LeakSanitizer
// has encountered a fatal error"), more often the more threads touch the TLS
// of a loaded library (the GL driver's, the JVM's). Without the hook those
// blocks are not roots of their own; that can only add reports, never hide one.
// tests/support/leak_check/ holds the reproducer.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
