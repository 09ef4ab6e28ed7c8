#pragma once
// Calls into the host's Java side: a static method is looked up by class path,
// name and signature each time; a failed lookup yields nothing and the caller
// skips the call. Hosts without Java install a facility that answers for it.

#include <memory>
#include <string>

namespace engine {

class JavaStaticMethod {
public:
    virtual ~JavaStaticMethod() = default;
    virtual void callVoid() = 0;
    // For "(Ljava/lang/String;)V": the text is passed as a new Java string.
    virtual void callVoidWithString(const std::string& utf8) = 0;
    virtual bool callBoolean() = 0;
};

class JavaCallFacility {
public:
    virtual ~JavaCallFacility() = default;
    // Null when the class or the method cannot be found.
    virtual std::unique_ptr<JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) = 0;
};

namespace JavaCall {
// The engine keeps the facility; with none installed every lookup fails.
void setFacility(std::unique_ptr<JavaCallFacility> facility);
JavaCallFacility* facility();
std::unique_ptr<JavaStaticMethod> lookup(const std::string& classPath, const std::string& method,
                                         const std::string& signature);
}  // namespace JavaCall

}  // namespace engine
