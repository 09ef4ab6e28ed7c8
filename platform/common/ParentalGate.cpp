/*
 * Shows a multiplication and a keypad, and runs a callback once the product has been typed. A
 * touch picks the button in held_, and lifting on that button either closes the gate or hands the
 * key's index to key(), which edits typed_ or checks it. A right answer closes the gate before the
 * callback runs. A wrong one blocks the keys until a timer calls wrongShown, which sets a new task
 * or closes the gate.
 */
#include "platform/common/ParentalGate.h"

#include <string>

#include "engine/base/Ref.h"

namespace hostui {
namespace {

// These are positions in keys_, so they must match the order in which create adds the buttons: ten
// digits first, then clear, then OK.
constexpr size_t kClearKey = 10, kOkKey = 11;
constexpr float kKeySize = 80;
constexpr float kKeyColumns[3] = {232, 320, 408};
constexpr float kKeyRows[4] = {510, 424, 338, 252};  // top to bottom
constexpr float kTaskRowY = 620;
constexpr float kGlyphWidth = 50;
const engine::Vec2 kFieldAt{420, kTaskRowY};

std::string digitPicture(char digit) {
    return std::string("host/gate-digit-") + digit + ".png";
}

}  // namespace

engine::Vec2 ParentalGate::digitAt(int digit) {
    // As on a telephone: 1 2 3 on top, 0 in the middle of the bottom row.
    if (digit == 0) return {kKeyColumns[1], kKeyRows[3]};
    // Digit 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, which is the point (408, 424).
    return {kKeyColumns[(digit - 1) % 3], kKeyRows[(digit - 1) / 3]};
}

engine::Vec2 ParentalGate::clearAt() {
    return {kKeyColumns[0], kKeyRows[3]};
}

engine::Vec2 ParentalGate::okAt() {
    return {kKeyColumns[2], kKeyRows[3]};
}

ParentalGate* ParentalGate::create(std::shared_ptr<GateTasks> tasks, std::function<void()> passed) {
    auto* g = engine::autoreleased(new ParentalGate());
    g->setName("parentalGate");
    g->tasks_ = std::move(tasks);
    g->passed_ = std::move(passed);
    g->addBackdrop("host/panel.png");
    engine::Sprite* words = engine::Sprite::create("host/gate-words.png");
    words->setPosition(290, 722);
    words->setName("words");
    g->addChild(words, 2);
    g->closeButton_ = std::make_unique<OverlayButton>(g, "host/close.png", closeAt(),
                                                      engine::Size(90, 90), "closeButton");
    const engine::Size keySize(kKeySize, kKeySize);
    for (int d = 0; d <= 9; ++d) {
        auto k = std::make_unique<OverlayButton>(g, "host/gate-key.png", digitAt(d), keySize,
                                                 "key" + std::to_string(d));
        // On the key, so it shrinks with it when pressed.
        engine::Sprite* label = engine::Sprite::create(digitPicture(char('0' + d)));
        label->setPosition(kKeySize / 2, kKeySize / 2);
        k->sprite()->addChild(label, 1);
        g->keys_.push_back(std::move(k));
    }
    g->keys_.push_back(std::make_unique<OverlayButton>(g, "host/gate-key-clear.png", clearAt(),
                                                       keySize, "clearKey"));
    g->keys_.push_back(
        std::make_unique<OverlayButton>(g, "host/gate-key-ok.png", okAt(), keySize, "okKey"));

    g->taskRow_ = engine::Node::create();
    g->taskRow_->setName("task");
    g->addChild(g->taskRow_, 2);
    g->field_ = engine::Sprite::create("host/gate-field.png");
    g->field_->setPosition(kFieldAt);
    g->field_->setName("answerField");
    g->addChild(g->field_, 2);
    g->wrongField_ = engine::Sprite::create("host/gate-field-wrong.png");
    g->wrongField_->setPosition(kFieldAt);
    g->wrongField_->setName("wrongField");
    g->wrongField_->setVisible(false);
    g->addChild(g->wrongField_, 2);
    // Comes last because it draws the first task from tasks_ and puts its pictures under taskRow_,
    // so both must be set.
    g->newTask();
    return g;
}

std::string ParentalGate::summary() const {
    return std::string(typeName()) + " " + std::to_string(task_.a) + " x " +
           std::to_string(task_.b);
}

void ParentalGate::spell(engine::Node* parent, const std::string& text, engine::Vec2 at,
                         std::vector<engine::Sprite*>& into) {
    // The vector only remembers which pictures belong to this text; the parent holds them, so they
    // are taken off it before the list is cleared.
    for (engine::Sprite* s : into) s->removeFromParent();
    into.clear();
    // Half the row's span to the left of the centre. "7x4=" centred on 225 starts at 225 - 50 * 3
    // / 2 = 150 and goes on at 200, 250 and 300. For an empty text the loop does not run and this
    // value goes unused, so the old pictures are just removed.
    const float first = at.x - kGlyphWidth * float(text.size() - 1) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string picture = c == 'x'   ? "host/gate-times.png"
                                    : c == '=' ? "host/gate-equals.png"
                                               : digitPicture(c);
        engine::Sprite* s = engine::Sprite::create(picture);
        s->setPosition(first + kGlyphWidth * float(i), at.y);
        parent->addChild(s, 3);
        into.push_back(s);
    }
}

void ParentalGate::newTask() {
    task_ = tasks_->next();
    typed_.clear();
    const std::string shown = std::to_string(task_.a) + "x" + std::to_string(task_.b) + "=";
    spell(taskRow_, shown, {225, kTaskRowY}, taskDigits_);
    showTyped();
}

void ParentalGate::showTyped() {
    spell(this, typed_, kFieldAt, typedDigits_);
}

void ParentalGate::pressed(engine::Vec2 p) {
    held_ = nullptr;
    if (closeButton_->contains(p)) held_ = closeButton_.get();
    // While a wrong answer shows only the close button answers.
    if (!showingWrong_)
        for (auto& k : keys_)
            if (k->contains(p)) held_ = k.get();
    if (held_) held_->setPressed(true);
}

// held_ is kept while the finger is off the button, so sliding back presses it again.
void ParentalGate::moved(engine::Vec2 p) {
    if (held_) held_->setPressed(held_->contains(p));
}

void ParentalGate::released(engine::Vec2 p, bool cancelled) {
    OverlayButton* was = held_;
    // Cleared before anything acts on the release, so a finished touch leaves no button held.
    held_ = nullptr;
    if (!was) return;
    was->setPressed(false);
    if (cancelled || !was->contains(p)) return;
    playClick();
    // Closing may drop the last other reference, and the loop below still reads keys_ after a
    // right answer has closed the gate.
    engine::RefPtr<ParentalGate> keep(this);
    if (was == closeButton_.get()) {
        close();
        return;
    }
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].get() == was) key(i);
}

void ParentalGate::key(size_t index) {
    if (index == kClearKey) {
        if (!typed_.empty()) typed_.pop_back();
    } else if (index == kOkKey) {
        answer();
        return;
    } else if (typed_.size() < size_t(kMostDigits) && !(typed_.empty() && index == 0)) {
        typed_ += char('0' + index);
    }
    showTyped();
}

void ParentalGate::answer() {
    if (typed_.empty()) return;
    // typed_ holds one or two digits here, so stoi can neither fail nor overflow.
    if (std::stoi(typed_) == task_.answer()) {
        // Copied so that the call after close() does not rely on the gate's own member.
        std::function<void()> then = passed_;
        close();
        if (then) then();
        return;
    }
    ++wrong_;
    // From here pressed() ignores the keys, so no second answer can be given before wrongShown
    // runs. The typed digits stay visible until newTask clears them.
    showingWrong_ = true;
    wrongField_->setVisible(true);
    schedule(
        [this](float) {
            // Cancels its own timer first, so each wrong answer is handled once.
            unschedule("wrong");
            wrongShown();
        },
        kWrongSeconds, "wrong");
}

void ParentalGate::wrongShown() {
    showingWrong_ = false;
    wrongField_->setVisible(false);
    // With one wrong answer allowed, the first gives 1 > 1, which is false, and a new task
    // follows; the second gives 2 > 1 and closes the gate without calling passed_.
    if (wrong_ > kWrongAnswersAllowed) {
        engine::RefPtr<ParentalGate> keep(this);
        close();
        return;
    }
    newTask();
}

}  // namespace hostui
