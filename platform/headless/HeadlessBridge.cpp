/*
 * Answers the game's lookups of Java methods from two tables, one of methods present and one of
 * query answers, which setPresent and setAnswer change. A successful lookup hands out a Method
 * that reports its calls through the bridge.
 */
#include "platform/headless/HeadlessBridge.h"

#include "Classes/app/AppEntry.h"

namespace headless {

namespace {
class Method : public engine::JavaStaticMethod {
public:
    Method(const HeadlessBridge& bridge, std::string name)
        : bridge_(bridge), name_(std::move(name)) {}
    void callVoid() override { bridge_.report("[bridge] " + name_); }
    void callVoidWithString(const std::string& text) override {
        bridge_.report("[bridge] " + name_ + " " + text);
    }
    bool callBoolean() override {
        bool a = bridge_.answer(name_);
        bridge_.report("[bridge] " + name_ + " -> " + (a ? "true" : "false"));
        return a;
    }

private:
    // A reference, so the bridge must outlive the methods it hands out.
    const HeadlessBridge& bridge_;
    std::string name_;
};
}  // namespace

// Starts with the listed methods present and both queries false. The report function must not be
// empty, since it is called without a check.
HeadlessBridge::HeadlessBridge(Report report) : report_(std::move(report)) {
    for (const auto& m : AppEntry::javaMethods()) present_[m.name] = true;
    answers_["isInterstialOpen"] = false;
    answers_["isInterstialClosed"] = false;
}

bool HeadlessBridge::isMethod(const std::string& name) {
    for (const auto& m : AppEntry::javaMethods())
        if (name == m.name) return true;
    return false;
}

bool HeadlessBridge::isQuery(const std::string& name) {
    return name == "isInterstialOpen" || name == "isInterstialClosed";
}

// Read at call time, so a changed answer reaches methods already handed out. Unknown names give
// false.
bool HeadlessBridge::answer(const std::string& query) const {
    auto it = answers_.find(query);
    return it != answers_.end() && it->second;
}

std::unique_ptr<engine::JavaStaticMethod> HeadlessBridge::lookup(const std::string& classPath,
                                                                 const std::string& method,
                                                                 const std::string& signature) {
    bool known = false;
    for (const auto& m : AppEntry::javaMethods())
        if (method == m.name && signature == m.signature) known = true;
    // Presence is tested here alone: a method looked up earlier keeps working after setPresent
    // turns it off.
    if (classPath != AppEntry::javaClassPath() || !known || !present_[method]) {
        report_("[bridge] " + method + " missing");
        return nullptr;
    }
    return std::make_unique<Method>(*this, method);
}

}  // namespace headless
