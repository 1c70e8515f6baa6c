#include "library/ShapeText.h"

#include <array>
#include <cmath>

#include "document/AttributeSheetLink.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "library/FollowObjectValue.h"
#include "objects/Text3DObject.h"

namespace {

// Axes of the extent and real-size arrays.
constexpr int kAxisX = 0;
constexpr int kAxisZ = 1;
constexpr int kAxisY = 2;

// The property group of a 3D text's words and font.
constexpr int kTextGroup = 6;

float FactorOf(float size, float extent) {
    return extent != 0.0f ? size / extent : 1.0f;
}

}  // namespace

int TextHeightOfTenthPoints(int tenths) {
    return tenths * 4 / 30;
}

void CShapeText::SetObject(CHousDoc* doc, CText3DObject* object) {
    m_doc = doc;
    m_object = object;
}

void CShapeText::Open() {
    if (m_object != nullptr) {
        m_text = m_object->GetText();
        m_loadedText = m_text;
    }
}

bool CShapeText::FollowObject() {
    return m_object != nullptr && FollowObjectValue(m_text, m_loadedText, m_object->GetText());
}

bool CShapeText::Apply() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    // A text the person left alone is rebuilt as the object holds it now.
    FollowObject();
    m_doc->SnapshotObjectProperties(*m_object, kTextGroup);
    RebuildAndCommit();
    return true;
}

void CShapeText::RebuildAndCommit() {
    CText3DObject& object = *m_object;
    const std::array<float, 3>& size = object.GetRealSize();
    const std::array<float, 3>& extent = object.GetExtent();
    const float fx = FactorOf(size[kAxisX], extent[kAxisX]);
    const float fy = FactorOf(size[kAxisY], extent[kAxisY]);
    const float fz = FactorOf(size[kAxisZ], extent[kAxisZ]);
    object.SetText(m_text);
    m_loadedText = m_text;
    object.CreateTextMesh();
    object.SetScale(fx, fy, fz);
    object.UpdatePlanOutline();
    m_doc->CommitObjectProperties(object);
    // The design file keeps the text: the change is the design's.
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    // The object page shows the size the new mesh gave the text, or its
    // next apply would stretch the text back to the old one.
    if (IAttributeSheets* sheets = m_doc->GetAttributeSheets()) {
        sheets->RefreshAttributePages();
    }
}

bool CShapeText::ChooseFont() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    FontChoice choice{m_object->GetFont(), m_object->GetColor()};
    choice.font.height = -static_cast<int32_t>(m_object->GetRealSize()[kAxisY]);
    choice.effects = false;
    // The dialog runs its own loop: the object may leave the scene meanwhile.
    if (!RunDialog(choice) || m_object == nullptr) {
        return false;
    }
    CText3DObject& object = *m_object;
    FollowObject();
    // Taken before the font changes, so that the font, colour and height
    // come back with the old mesh in one undo step.
    m_doc->SnapshotObjectProperties(object, kTextGroup);
    object.SetFont(choice.font);
    object.SetColor(choice.colour);
    const int tenths =
        static_cast<int>(std::lround(PointsOfLogFontHeight(choice.font.height) * 10.0));
    const float height = static_cast<float>(TextHeightOfTenthPoints(tenths));
    const std::array<float, 3>& size = object.GetRealSize();
    const std::array<float, 3>& extent = object.GetExtent();
    object.SetScale(FactorOf(size[kAxisX], extent[kAxisX]), FactorOf(height, extent[kAxisY]),
                    FactorOf(size[kAxisZ], extent[kAxisZ]));
    // The rebuild shows the new height on the object page.
    RebuildAndCommit();
    return true;
}
