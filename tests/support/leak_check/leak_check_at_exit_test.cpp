// The leak checker at exit with hundreds of threads alive that touched the TLS
// of a loaded library: it must finish its check (exit 0) and still report a
// real leak (`leak-one`). Without the sanitized build's defaults nearly every
// run of this ends in the checker's own fatal error instead.
//   leak_check_at_exit_test MODULE [leak-one]
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kThreads = 200;
void (*touchSlot)() = nullptr;
pthread_barrier_t started;
void* volatile held = nullptr;

void* worker(void*) {
    touchSlot();
    pthread_barrier_wait(&started);
    for (;;) pause();  // alive while the leak check runs
}

__attribute__((noinline)) void leakOne() {
    held = std::malloc(64);
    held = nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    void* module = argc > 1 ? dlopen(argv[1], RTLD_NOW) : nullptr;
    if (module) touchSlot = reinterpret_cast<void (*)()>(dlsym(module, "touchSlot"));
    if (!touchSlot) {
        std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
        return 3;
    }
    touchSlot();
    pthread_barrier_init(&started, nullptr, kThreads + 1);
    for (int i = 0; i < kThreads; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, worker, nullptr) != 0) return 3;
    }
    pthread_barrier_wait(&started);
    if (argc > 2 && std::strcmp(argv[2], "leak-one") == 0) leakOne();
    return 0;
}
