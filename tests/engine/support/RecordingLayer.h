#pragma once
// A touch-enabled layer that counts the touches each phase delivers to it.

#include <vector>

#include "engine/scene/Layer.h"

class RecordingLayer : public engine::Layer {
public:
    RecordingLayer() {
        init();
        setTouchEnabled(true);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { began += int(t.size()); }
    void onTouchesMoved(const std::vector<engine::Touch*>& t) override { moved += int(t.size()); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { ended += int(t.size()); }
    int began = 0, moved = 0, ended = 0;
};
