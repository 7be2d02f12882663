#pragma once
// A save prompt that gives a fixed answer and counts how often it was asked.
#include "export/core/SaveTargetPrompt.h"

#include <utility>

class ScriptedPrompt : public SaveTargetPrompt {
public:
    explicit ScriptedPrompt(std::optional<SaveTarget> answer) : answer_(std::move(answer)) {}
    std::optional<SaveTarget> askSaveTarget() override {
        ++asked;
        return answer_;
    }

    int asked = 0;

private:
    std::optional<SaveTarget> answer_;
};
