#pragma once
// The Java side as a script sets it: each of the eight methods present or
// missing, the two queries answering true or false. Every call is reported.

#include <functional>
#include <map>
#include <string>

#include "engine/bridge/JavaCall.h"

namespace headless {

class HeadlessBridge : public engine::JavaCallFacility {
public:
    using Report = std::function<void(const std::string& line)>;
    explicit HeadlessBridge(Report report);

    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) override;

    static bool isMethod(const std::string& name);
    static bool isQuery(const std::string& name);
    void setPresent(const std::string& method, bool present) { present_[method] = present; }
    void setAnswer(const std::string& query, bool answer) { answers_[query] = answer; }
    bool answer(const std::string& query) const;
    void report(const std::string& line) const { report_(line); }

private:
    Report report_;
    std::map<std::string, bool> present_;
    std::map<std::string, bool> answers_;
};

}  // namespace headless
