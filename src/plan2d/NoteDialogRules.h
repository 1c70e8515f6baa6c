#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/LogFontRecord.h"
#include "platform/draw/DrawTypes.h"

class C2DDimensionShape;
class C2DNoteShape;
class C2DTextShape;

// What the note dialogs share, apart from their controls: copies of the
// note's font and colour that the "字型" button replaces, and a text that
// must have a CP950 form before OK stores it.
class CNoteStyleRules {
public:
    static constexpr int kTextEditId = 1103;
    static constexpr int kFontButtonId = 5;

    const LogFontRecord& GetFont() const { return m_font; }
    draw::COLORREF GetColour() const { return m_colour; }
    // The font dialog on the copies; a confirmed choice replaces both.
    void ChooseFont();

protected:
    explicit CNoteStyleRules(const C2DNoteShape& note);
    // The note takes the font, the colour and the text. A text the design
    // file could not keep is refused with a message, the note unchanged.
    bool Store(C2DNoteShape& note, const std::string& text) const;

private:
    LogFontRecord m_font;
    draw::COLORREF m_colour = 0;
};

// "標定尺寸": the value of a dimension in millimetres, centimetres or metres,
// with the unit written after it or not.
class CDimensionLabelRules : public CNoteStyleRules {
public:
    static constexpr int kDialogId = 206;
    static constexpr int kUnitComboId = 1150;
    static constexpr int kUnitShownId = 1151;
    static constexpr std::array<const char*, 3> kUnits = {"公釐", "公分", "公尺"};

    explicit CDimensionLabelRules(C2DDimensionShape& note);

    int GetUnit() const { return m_unit; }
    // The value edit shows the length in that unit.
    void ChooseUnit(int unit);
    bool IsUnitShown() const { return m_unitShown; }
    void SetUnitShown(bool shown) { m_unitShown = shown; }
    const std::string& GetValueText() const { return m_valueText; }
    void SetValueText(std::string_view text) { m_valueText = text; }
    // The text the note will take.
    std::string LabelText() const;
    // OK; false when the text was refused.
    bool Apply();

private:
    C2DDimensionShape& m_note;
    double m_millimetres = 0.0;
    int m_unit = 1;
    bool m_unitShown = false;
    std::string m_valueText;
};

// "文字輸入": the text of a text note.
class CTextInputRules : public CNoteStyleRules {
public:
    static constexpr int kDialogId = 432;

    explicit CTextInputRules(C2DTextShape& note);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text) { m_text = text; }
    // OK; false when the text was refused.
    bool Apply();

private:
    C2DTextShape& m_note;
    std::string m_text;
};
