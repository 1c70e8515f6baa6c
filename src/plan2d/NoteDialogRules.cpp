/*
 * Holds the state behind the note dialogs. CNoteStyleRules copies a note's font and colour, lets
 * the font dialog replace them, and writes text, font and colour back with Store. The dimension
 * rules derive a value text from the anchors' distance in the chosen unit. The text rules keep the
 * edited text.
 */
#include "plan2d/NoteDialogRules.h"

#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DTextShape.h"

CNoteStyleRules::CNoteStyleRules(const C2DNoteShape& note)
    : m_font(note.GetFont()), m_colour(note.GetColor()) {}

void CNoteStyleRules::ChooseFont() {
    FontChoice choice{m_font, m_colour};
    // A cancelled font dialog leaves both copies as they were.
    if (RunDialog(choice)) {
        m_font = choice.font;
        m_colour = choice.colour;
    }
}

bool CNoteStyleRules::Store(C2DNoteShape& note, const std::string& text) const {
    // The text is set first: when it is refused, font and colour are not written either.
    if (!note.SetText(text)) {
        ShowMessage("文字中有無法儲存的字元，請修改。", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    note.SetFont(m_font);
    note.SetColor(m_colour);
    return true;
}

CDimensionLabelRules::CDimensionLabelRules(C2DDimensionShape& note)
    : CNoteStyleRules(note),
      m_note(note),
      m_millimetres((note.GetAnchorB() - note.GetAnchorA()).GetLength() * 10.0) {
    // The first unit name found in the existing text picks the unit and marks it shown; with none,
    // unit 1 stays and no unit is written.
    for (int unit = 0; unit < int(kUnits.size()); ++unit) {
        if (note.GetText().find(kUnits[size_t(unit)]) != std::string::npos) {
            m_unit = unit;
            m_unitShown = true;
            break;
        }
    }
    // Fills the value text from the length, so the number already in the note's text is replaced.
    ChooseUnit(m_unit);
}

void CDimensionLabelRules::ChooseUnit(int unit) {
    // An index out of range, such as -1 from a choice with no selection, leaves unit and text
    // alone.
    if (unit < 0 || unit >= int(kUnits.size())) {
        return;
    }
    m_unit = unit;
    switch (unit) {
        case 0:
            // For 1234 mm the three units show "1234", "123" and "1.23".
            m_valueText = FormatString("%d", RoundToInt(m_millimetres));
            break;
        case 1:
            m_valueText = FormatString("%d", RoundToInt(m_millimetres * 0.1));
            break;
        default:
            m_valueText = FormatString("%.2f", m_millimetres * 0.001);
            break;
    }
}

std::string CDimensionLabelRules::LabelText() const {
    return m_unitShown ? m_valueText + kUnits[size_t(m_unit)] : m_valueText;
}

bool CDimensionLabelRules::Apply() {
    return Store(m_note, LabelText());
}

CTextInputRules::CTextInputRules(C2DTextShape& note)
    : CNoteStyleRules(note), m_note(note), m_text(note.GetText()) {}

bool CTextInputRules::Apply() {
    return Store(m_note, m_text);
}
