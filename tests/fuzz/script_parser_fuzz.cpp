// The driver's script language: any bytes, line by line, checked as the driver
// checks them (nothing runs). A line is run or refused with its number; a
// refusal stops the script.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static headless::HeadlessBridge bridge([](const std::string&) {});
    headless::ScriptRunner::Host host;
    host.bridge = &bridge;
    host.checkOnly = true;
    headless::ScriptRunner runner(host);
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++number;
        if (runner.run(text.substr(start, end - start), number) ==
            headless::ScriptRunner::Outcome::Stop) {
            const std::string prefix = "script:" + std::to_string(number) + ": ";
            // Stopped by a malformed line: the message names it.
            if (runner.exitCode() == 2 && runner.error().rfind(prefix, 0) != 0) __builtin_trap();
            break;
        }
        start = end + 1;
    }
    return 0;
}
