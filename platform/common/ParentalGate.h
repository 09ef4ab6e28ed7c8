#pragma once
// Stands before anything that leaves the game (a store page, a copy of a
// keepsake): a multiplication for grown-ups, two numbers from 3 to 9 shown in
// digits, answered on a keypad of digits with a key that rubs out the last one
// and an OK key. A wrong answer shows for kWrongSeconds, then a new task
// follows; the second wrong answer closes the gate. The close button and the
// back key give up. Only a right answer calls `passed`. Holding or tapping at
// random passes nothing: OK with nothing typed does nothing, and two guesses at
// most are allowed among the 2-digit answers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/GateTasks.h"
#include "platform/common/OverlayButton.h"
#include "platform/common/OverlayPanel.h"

namespace hostui {

class ParentalGate : public OverlayPanel {
public:
    static constexpr int kWrongAnswersAllowed = 1;  // the next one closes the gate
    static constexpr float kWrongSeconds = 0.6f;
    static constexpr int kMostDigits = 2;  // 9 x 9 = 81

    // `tasks` gives the first task and each after a wrong answer.
    static ParentalGate* create(std::shared_ptr<GateTasks> tasks, std::function<void()> passed);
    void dismiss() override { close(); }
    const char* typeName() const override { return "ParentalGate"; }
    // With the task, for the debug log ("ParentalGate 7 x 4").
    std::string summary() const override;

    // Where the keys sit, in design points.
    static engine::Vec2 digitAt(int digit);
    static engine::Vec2 clearAt();
    static engine::Vec2 okAt();
    static engine::Vec2 closeAt() { return {530, 720}; }

    const GateTask& task() const { return task_; }
    const std::string& typed() const { return typed_; }
    int wrongAnswers() const { return wrong_; }
    // True while a wrong answer shows and the keys wait (closing does not).
    bool showingWrong() const { return showingWrong_; }

    ParentalGate() = default;

private:
    void pressed(engine::Vec2 p) override;
    void moved(engine::Vec2 p) override;
    void released(engine::Vec2 p, bool cancelled) override;
    void key(size_t index);
    void answer();
    void wrongShown();
    void newTask();
    void showTyped();
    // The digit pictures `text` spells, centred on `at`, under `parent`.
    void spell(engine::Node* parent, const std::string& text, engine::Vec2 at,
               std::vector<engine::Sprite*>& into);

    std::shared_ptr<GateTasks> tasks_;
    std::function<void()> passed_;
    GateTask task_;
    std::string typed_;
    int wrong_ = 0;
    bool showingWrong_ = false;
    // Keys 0 to 9 by digit, then clear, then OK; the close button is separate.
    std::vector<std::unique_ptr<OverlayButton>> keys_;
    std::unique_ptr<OverlayButton> closeButton_;
    OverlayButton* held_ = nullptr;             // the button the touch began on
    engine::Node* taskRow_ = nullptr;           // owned by this node
    engine::Sprite* field_ = nullptr;           // owned by this node
    engine::Sprite* wrongField_ = nullptr;      // owned by this node
    std::vector<engine::Sprite*> taskDigits_;   // children of taskRow_
    std::vector<engine::Sprite*> typedDigits_;  // children of this node
};

}  // namespace hostui
