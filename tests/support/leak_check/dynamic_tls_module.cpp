// A loaded library with TLS of its own, reached through __tls_get_addr.
#include <cstdlib>

namespace {
thread_local void* slot = nullptr;
}

extern "C" void touchSlot() {
    if (!slot) slot = std::malloc(32);
}
