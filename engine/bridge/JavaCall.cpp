/*
 * Keeps one process-wide facility and forwards each method lookup to it.
 */
#include "engine/bridge/JavaCall.h"

namespace engine {
namespace JavaCall {

namespace {
std::unique_ptr<JavaCallFacility>& slot() {
    static std::unique_ptr<JavaCallFacility> f;
    return f;
}
}  // namespace

void setFacility(std::unique_ptr<JavaCallFacility> f) {
    // Installing a facility destroys the previous one, so a pointer got earlier from facility()
    // must not be used afterwards.
    slot() = std::move(f);
}
JavaCallFacility* facility() {
    return slot().get();
}

std::unique_ptr<JavaStaticMethod> lookup(const std::string& classPath, const std::string& method,
                                         const std::string& signature) {
    if (!slot()) return nullptr;
    return slot()->lookup(classPath, method, signature);
}

}  // namespace JavaCall
}  // namespace engine
