/*
 * Holds the values a shape dialog edits: a colour and a list of numeric fields, each with a
 * control id and label. Each subclass constructor takes the first selected shape of its type and
 * loads the fields through SetShown. Accept parses the dialog's texts and stores them only if all
 * are in range. Apply writes them back onto the shape and marks the document modified. With no
 * shape selected the fields show zeros and Apply does nothing.
 */
#include "plan2d/ShapeEditRules.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/text/CLocale.h"

namespace {

// Control ids of the edits; the line and rectangle dialogs share the first four, and the circle
// uses the last three.
constexpr int kFirstXId = 1445;
constexpr int kFirstYId = 1447;
constexpr int kSecondXId = 1191;
constexpr int kSecondYId = 1444;
constexpr int kCentreXId = 1448;
constexpr int kCentreYId = 1449;
constexpr int kRadiusId = 1273;

bool IsBlank(char c) {
    // Blanks are the space plus tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The whole text as one number, blanks around it allowed.
std::optional<double> ParseNumber(std::string_view text) {
    // The copy gives the text the terminator that strtod needs.
    const std::string terminated(text);
    const char* begin = terminated.c_str();
    char* end = nullptr;
    // The C locale makes '.' the decimal point whatever the user's locale; strtod skips leading
    // blanks itself.
    const double value = strtod_l(begin, &end, text::GetCLocale());
    if (end == begin) {
        return std::nullopt;
    }
    while (IsBlank(*end)) {
        ++end;
    }
    // Anything but blanks after the number refuses it: " 12 " gives 12, while "12abc" is refused.
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

template <class Shape>
Shape* FirstSelected(CDesignScene& scene, int type) {
    const std::vector<CDesignObject*>& selected = scene.Selected(type);
    // The type code decides the cast; the first of the selection is used.
    return selected.empty() ? nullptr : static_cast<Shape*>(selected.front());
}

POINT Rounded(double x, double y) {
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

}  // namespace

void CShapeEditRules::PickColour() {
    ColourChoice choice;
    // The colour changes only when the colour dialog is confirmed.
    if (RunDialog(choice)) {
        m_colour = choice.colour;
    }
}

std::string CShapeEditRules::FormatValue(double value) {
    // %.15g keeps whole numbers free of decimals: 120 prints as "120" and 0.1 as "0.1".
    return FormatString("%.15g", value);
}

bool CShapeEditRules::Accept(const std::vector<std::string>& texts, int* refused) {
    std::vector<double> values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // A missing text counts as unparsable.
        const std::optional<double> value =
            i < texts.size() ? ParseNumber(texts[i]) : std::optional<double>();
        // The negated range test also refuses NaN. The first failing field is reported, and the
        // fields after it are not checked.
        if (!value || !(*value >= kMinValue && *value <= kMaxValue)) {
            if (refused != nullptr) {
                *refused = static_cast<int>(i);
            }
            ShowMessage(FormatString("合法範圍為：(%d - %d)", kMinValue, kMaxValue),
                        PromptButtons::Ok, PromptIcon::Warning);
            return false;
        }
        values.push_back(*value);
    }
    // Values are stored only once every field has passed, so a refusal leaves the old values
    // untouched.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].value = values[i];
    }
    return true;
}

void CShapeEditRules::SetShown(bool hasShape, draw::COLORREF colour,
                               std::vector<ShapeEditField> fields) {
    m_hasShape = hasShape;
    m_colour = colour;
    m_fields = std::move(fields);
}

CLineEditRules::CLineEditRules(CDesignScene& scene)
    : m_pLine(FirstSelected<C2DLineShape>(scene, kLineShapeType)) {
    // With no line selected, the fields show zeros.
    const POINT start = m_pLine != nullptr ? m_pLine->GetStartPoint() : POINT{};
    const POINT end = m_pLine != nullptr ? m_pLine->GetEndPoint() : POINT{};
    SetShown(m_pLine != nullptr, m_pLine != nullptr ? m_pLine->GetColor() : 0,
             {{kFirstXId, "起點 X", double(start.x)},
              {kFirstYId, "起點 Y", double(start.y)},
              {kSecondXId, "終點 X", double(end.x)},
              {kSecondYId, "終點 Y", double(end.y)}});
}

void CLineEditRules::Apply(CHousDoc& doc) {
    if (m_pLine == nullptr) {
        return;
    }
    const POINT start = Rounded(Value(0), Value(1));
    const POINT end = Rounded(Value(2), Value(3));
    const POINT oldStart = m_pLine->GetStartPoint();
    const POINT oldEnd = m_pLine->GetEndPoint();
    // The rounded new values are compared with the old ones, so an unchanged line leaves the
    // document unmodified.
    const bool changed = GetColour() != m_pLine->GetColor() || start.x != oldStart.x ||
                         start.y != oldStart.y || end.x != oldEnd.x || end.y != oldEnd.y;
    if (!changed) {
        return;
    }
    m_pLine->SetColor(GetColour());
    m_pLine->SetPoints(start, end);
    doc.SetDesignModified(1);
}

CRectEditRules::CRectEditRules(CDesignScene& scene)
    : m_pRect(FirstSelected<C2DRectShape>(scene, kRectShapeType)) {
    const RECT rect = m_pRect != nullptr ? m_pRect->GetRect() : RECT{};
    SetShown(m_pRect != nullptr, m_pRect != nullptr ? m_pRect->GetColor() : 0,
             {{kFirstXId, "左上角 X", double(rect.left)},
              {kFirstYId, "左上角 Y", double(rect.top)},
              {kSecondXId, "長", double(rect.right) - rect.left},
              {kSecondYId, "寬", double(rect.bottom) - rect.top}});
}

void CRectEditRules::Apply(CHousDoc& doc) {
    if (m_pRect == nullptr) {
        return;
    }
    const POINT first = Rounded(Value(0), Value(1));
    // The second corner is the first plus length and width. For example, (10, 20) with 30 and -5
    // gives (40, 15), and min and max make the rectangle (10, 15, 40, 20).
    const POINT second = Rounded(Value(0) + Value(2), Value(1) + Value(3));
    // Unlike the line, the rectangle marks the document modified even when nothing changed.
    m_pRect->SetColor(GetColour());
    m_pRect->SetRect({std::min(first.x, second.x), std::min(first.y, second.y),
                      std::max(first.x, second.x), std::max(first.y, second.y)});
    doc.SetDesignModified(1);
}

CCircleEditRules::CCircleEditRules(CDesignScene& scene)
    : m_pCircle(FirstSelected<C2DCircleShape>(scene, kCircleShapeType)) {
    // For example, box (0, 0, 100, 100) gives centre (50, 50) and radius 50; fabs keeps the radius
    // positive for a reversed box.
    const RECT box = m_pCircle != nullptr ? m_pCircle->GetBox() : RECT{};
    // The radius the box has: in the centred thickness mode the shape
    // reports its inner ring's, and OK would shrink the circle each time.
    SetShown(m_pCircle != nullptr, m_pCircle != nullptr ? m_pCircle->GetColor() : 0,
             {{kCentreXId, "圓心 X", (double(box.left) + box.right) / 2.0},
              {kCentreYId, "圓心 Y", (double(box.top) + box.bottom) / 2.0},
              {kRadiusId, "半徑", std::fabs(double(box.right) - box.left) / 2.0}});
}

void CCircleEditRules::Apply(CHousDoc& doc) {
    if (m_pCircle == nullptr) {
        return;
    }
    m_pCircle->SetColor(GetColour());
    // The centre and radius go to the shape unrounded.
    m_pCircle->SetCentreRadius({Value(0), Value(1)}, Value(2));
    doc.SetDesignModified(1);
}
