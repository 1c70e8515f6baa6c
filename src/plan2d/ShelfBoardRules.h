#pragma once

#include <string>
#include <utility>

// What the shelf board dialog asks, apart from its controls: the board's
// thickness and its base height, both "0" at first (centimetres). The texts
// are read in the C locale whatever the user's.
class CShelfBoardRules {
public:
    void SetThicknessText(std::string text) { m_thicknessText = std::move(text); }
    void SetBaseText(std::string text) { m_baseText = std::move(text); }
    const std::string& GetThicknessText() const { return m_thicknessText; }
    // The base height as typed.
    const std::string& GetBaseText() const { return m_baseText; }

    // OK: the top height is the base plus the thickness, and the board is
    // taken only when it is thicker than 0.
    void Confirm();
    // "%.1f" of the top height, once confirmed.
    const std::string& GetTopText() const { return m_topText; }
    // 1 when the top lies above the base.
    int GetResult() const { return m_result; }

private:
    std::string m_thicknessText = "0";
    std::string m_baseText = "0";
    std::string m_topText;
    int m_result = 0;
};
