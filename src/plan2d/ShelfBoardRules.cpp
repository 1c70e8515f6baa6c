#include "plan2d/ShelfBoardRules.h"

#include <stdlib.h>

#include "foundation/TextFormat.h"
#include "platform/text/CLocale.h"

namespace {

// The longest leading number in the C locale; 0 when there is none.
double ParseCNumber(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, text::GetCLocale());
}

}  // namespace

void CShelfBoardRules::Confirm() {
    // The base is read first: the wall bar reads the base text the same way
    // when the board is raised, so the top must stand on that very number.
    const double base = ParseCNumber(m_baseText);
    const double top = ParseCNumber(m_thicknessText) + base;
    m_topText = FormatString("%.1f", top);
    m_result = top > base ? 1 : 0;
}
