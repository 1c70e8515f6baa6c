#pragma once

#include <string>
#include <string_view>

class CHousDoc;

// "增加厚度": the thickness added to a shape's outline, in centimetres. It
// opens on the document's LINE_WIDTH and, when asked, makes the accepted
// thickness the new LINE_WIDTH. The thickness dialog works these rules.
class CThicknessRules {
public:
    static constexpr int kMinThickness = 1;
    static constexpr int kMaxThickness = 10000;

    explicit CThicknessRules(CHousDoc& doc);

    // What the thickness edit shows when the dialog opens.
    const std::string& GetOpeningText() const { return m_openingText; }
    // OK with the edit's text (read in the C locale) and the "設為初始厚度"
    // box. A thickness outside 1..10000 shows the range message and is
    // refused: the dialog stays open and nothing changes.
    bool Accept(std::string_view text, bool makeDefault);
    // The thickness accepted last.
    double GetThickness() const { return m_thickness; }

private:
    CHousDoc& m_doc;
    std::string m_openingText;
    double m_thickness = 0.0;
};
