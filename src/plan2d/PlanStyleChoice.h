#pragma once

#include <cstdint>
#include <string_view>

class CHousDoc;

// Which style of new plan shapes a style dialog edits.
enum class PlanStyleKind { LineStyle, ArrowStyle, ArrowDirection };

// What a style dialog does, without its widgets: every choice is stored in
// the document at once and announced to the views (which restyle the
// selected shapes); confirming marks the design modified when the value
// differs from the one at opening. Closing without confirming keeps the
// choices already stored.
class CPlanStyleChoice {
public:
    CPlanStyleChoice(CHousDoc& doc, PlanStyleKind kind);

    PlanStyleKind Kind() const { return m_kind; }
    // Line style 0-4, arrowhead kind 1-6 or arrow direction 1-3.
    int Value() const;
    // The line width 1-10 (line style only).
    int Width() const;
    // The number of choices and the value of choice i (a radio button).
    int Count() const;
    int ValueOfChoice(int index) const;
    int IndexOfValue(int value) const;

    void Choose(int value);
    void ChooseWidth(int width);
    // A width typed into the width edit: a whole number in 1..10 is chosen;
    // any other text chooses nothing. True when it was chosen.
    bool ChooseWidthText(std::string_view text);
    // OK.
    void Confirm();

    // The choice whose sample row holds the dialog point, or -1.
    int ChoiceAtSample(int x, int y) const;

    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 10;

private:
    void Announce();

    CHousDoc& m_doc;
    PlanStyleKind m_kind;
    int32_t m_openingValue;
    int32_t m_openingWidth;
};
