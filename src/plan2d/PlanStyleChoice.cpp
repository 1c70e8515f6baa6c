/*
 * Backs a style dialog with three hard-coded kinds: line style, arrowhead kind and arrow
 * direction. Each kind selects a getter, a setter, a choice count and the geometry of its sample
 * rows. The constructor snapshots the opening value and pen width, so that Confirm can compare
 * against them later. Choose and ChooseWidth write to the document at once, and then Announce
 * sends the kind's own hint followed by the common redraw hint.
 */
#include "plan2d/PlanStyleChoice.h"

#include <algorithm>
#include <charconv>

#include "document/HousDoc.h"

namespace {

constexpr int kLineStyleHint = 710;
constexpr int kArrowStyleHint = 720;
constexpr int kArrowDirectionHint = 730;
// Sent after each of them: the other views redraw.
constexpr int kStyleChangedHint = 2100;

// The rows of a dialog's samples: row i spans top + i * pitch to
// top + i * pitch + height between left and right.
struct SampleRows {
    int left;
    int right;
    int top;
    int pitch;
    int height;
};

// ArrowDirection breaks out of the switch to reach the final return. For example, LineStyle row 2
// spans y 76 to 98 (16 + 2*30, plus 22) for x from 100 to 320.
SampleRows RowsOf(PlanStyleKind kind) {
    switch (kind) {
        case PlanStyleKind::LineStyle:
            return {100, 320, 16, 30, 22};
        case PlanStyleKind::ArrowStyle:
            return {90, 150, 14, 32, 22};
        case PlanStyleKind::ArrowDirection:
            break;
    }
    return {70, 234, 14, 34, 24};
}

}  // namespace

CPlanStyleChoice::CPlanStyleChoice(CHousDoc& doc, PlanStyleKind kind)
    : m_doc(doc), m_kind(kind), m_openingValue(Value()), m_openingWidth(doc.GetPenWidth()) {}

int CPlanStyleChoice::Value() const {
    switch (m_kind) {
        case PlanStyleKind::LineStyle:
            return m_doc.GetPenStyle();
        case PlanStyleKind::ArrowStyle:
            return m_doc.GetArrowHeadKind();
        case PlanStyleKind::ArrowDirection:
            break;
    }
    return m_doc.GetArrowDirection();
}

int CPlanStyleChoice::Width() const {
    return m_doc.GetPenWidth();
}

int CPlanStyleChoice::Count() const {
    switch (m_kind) {
        case PlanStyleKind::LineStyle:
            return 5;
        case PlanStyleKind::ArrowStyle:
            return 6;
        case PlanStyleKind::ArrowDirection:
            break;
    }
    return 3;
}

int CPlanStyleChoice::ValueOfChoice(int index) const {
    // Line styles count from 0, arrowhead kinds and directions from 1.
    return m_kind == PlanStyleKind::LineStyle ? index : index + 1;
}

int CPlanStyleChoice::IndexOfValue(int value) const {
    // For example, arrow kind 6 gives index 5, while kind 7 gives 6, which reaches Count() 6 and
    // so returns -1.
    const int index = m_kind == PlanStyleKind::LineStyle ? value : value - 1;
    return index >= 0 && index < Count() ? index : -1;
}

void CPlanStyleChoice::Choose(int value) {
    switch (m_kind) {
        case PlanStyleKind::LineStyle:
            m_doc.SetPenStyle(value);
            break;
        case PlanStyleKind::ArrowStyle:
            m_doc.SetArrowHeadKind(value);
            break;
        case PlanStyleKind::ArrowDirection:
            m_doc.SetArrowDirection(value);
            break;
    }
    Announce();
}

void CPlanStyleChoice::ChooseWidth(int width) {
    // Out-of-range widths are clamped rather than refused, so 15 is stored as 10. Only
    // ChooseWidthText rejects them.
    m_doc.SetPenWidth(std::clamp(width, kMinWidth, kMaxWidth));
    Announce();
}

bool CPlanStyleChoice::ChooseWidthText(std::string_view text) {
    // Only spaces and tabs are trimmed. Text made only of blanks has no first digit, and empty
    // text is refused the same way.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    const std::string_view digits = text.substr(first, last - first + 1);
    int width = 0;
    // from_chars takes no leading '+', and the end check refuses trailing text. For example "3x"
    // fails, and "12" fails the range check.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
    if (error != std::errc() || end != digits.data() + digits.size() || width < kMinWidth ||
        width > kMaxWidth) {
        return false;
    }
    // The width in use is no choice: the selection keeps its own widths.
    if (width != Width()) {
        ChooseWidth(width);
    }
    return true;
}

void CPlanStyleChoice::Confirm() {
    const bool widthChanged =
        m_kind == PlanStyleKind::LineStyle && m_doc.GetPenWidth() != m_openingWidth;
    // The comparison is with the snapshot taken at opening, so a value changed and then set back
    // does not mark the design modified. Width counts only for the line style kind.
    if (Value() != m_openingValue || widthChanged) {
        m_doc.SetDesignModified(1);
    }
}

int CPlanStyleChoice::ChoiceAtSample(int x, int y) const {
    const SampleRows rows = RowsOf(m_kind);
    if (x < rows.left || x > rows.right) {
        return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        const int top = rows.top + i * rows.pitch;
        // Both row bounds are inclusive. The gaps between rows (pitch greater than height) fall
        // through to -1.
        if (y >= top && y <= top + rows.height) {
            return i;
        }
    }
    return -1;
}

void CPlanStyleChoice::Announce() {
    // The kind-specific hint is always sent before the common one.
    const int hint = m_kind == PlanStyleKind::LineStyle    ? kLineStyleHint
                     : m_kind == PlanStyleKind::ArrowStyle ? kArrowStyleHint
                                                           : kArrowDirectionHint;
    m_doc.UpdateAllViews(hint);
    m_doc.UpdateAllViews(kStyleChangedHint);
}
