#pragma once

#include <array>
#include <string>
#include <string_view>

class CHousDoc;

// The walk-step bar's rules: how far one step of the keyboard walk takes the
// camera (the document's walk step, in centimetres) and the three speeds the
// bar offers. The presets last for the run and are not saved; typing a step
// makes it the preset of the speed chosen.
class CWalkStepRules {
public:
    // The entries of the bar's sorted speed list.
    static constexpr int kNormal = 0;  // "一般"
    static constexpr int kFast = 1;    // "快速"
    static constexpr int kSlow = 2;    // "慢速"
    static constexpr double kMinStep = 0.1;
    static constexpr double kStepLimit = 10000.0;  // the first step refused

    // What the step edit (1320) and the turn edit (1281) show.
    struct Texts {
        std::string step;
        std::string turn;
    };

    struct Commit {
        bool accepted = false;
        Texts texts;
        // The refusal to show, empty when accepted.
        std::string message;
    };

    int GetSpeed() const { return m_speed; }
    double GetPreset(int speed) const { return m_presets.at(speed); }

    // A speed chosen in the list: its preset becomes the walk step; the
    // step shows as a whole number, the turn as half of it.
    Texts SelectSpeed(int speed, CHousDoc& doc);
    // While the step is typed: half its whole number.
    static std::string TurnTextWhileTyping(std::string_view stepText);
    // The step edit left: a step of 0.1 up to below 10000 becomes the walk
    // step and the preset of the current speed; any other text is refused
    // and the edit shows the walk step again.
    Commit CommitStepText(std::string_view stepText, CHousDoc& doc);
    // F7: normal, fast, slow and round again.
    Texts CycleSpeed(CHousDoc& doc);

private:
    int m_speed = kNormal;
    std::array<double, 3> m_presets = {30.0, 60.0, 10.0};
};
