/*
 * Checks a typed thickness against 1..10000. An accepted value is kept, and when asked it is also
 * written into the document's line width setting.
 */
#include "plan2d/ThicknessRules.h"

#include <stdlib.h>
#include <cmath>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/text/CLocale.h"

CThicknessRules::CThicknessRules(CHousDoc& doc)
    : m_doc(doc),
      m_openingText(FormatString("%d", doc.Settings().lineWidth)),
      m_thickness(doc.Settings().lineWidth) {}

bool CThicknessRules::Accept(std::string_view text, bool makeDefault) {
    // strtod_l needs a terminated string, which the view does not promise. The C locale reads
    // "2.5" the same whatever the user's locale is.
    const std::string terminated(text);
    const double thickness = strtod_l(terminated.c_str(), nullptr, text::GetCLocale());
    // A text that is no number reads as 0, which the range refuses.
    if (!std::isfinite(thickness) || thickness < kMinThickness || thickness > kMaxThickness) {
        ShowMessage(FormatString("合法範圍為：(%d - %d)", kMinThickness, kMaxThickness),
                    PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_thickness = thickness;
    if (makeDefault) {
        // The cast truncates, so 12.7 makes a default of 12 while m_thickness keeps 12.7.
        m_doc.Settings().lineWidth = static_cast<int32_t>(thickness);
    }
    return true;
}
