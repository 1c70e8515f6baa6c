/*
 * Keeps the plan look page's values and a table of colour items. The table ties each colour to its
 * setting, its display box, the frame command behind that box and the scene types it can paint.
 * ValuesOf and WriteValues copy between the settings and Values through the table's member
 * pointers, by item index. The display boxes and the grid spacing act on the document at once. The
 * colours wait for StoreToDocument or ApplyColoursToObjects.
 */
#include "shell/options/2DViewDlg.h"

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "shell/options/OptionEditText.h"

namespace {

using S = HousSettings;
using A = PlanColourItem::Apply;

// There are sixteen items for seventeen colour slots: index 9 has no item, so colours[9] is never
// loaded or stored. Items 12 to 16 have no display box. Items 14 to 16 paint the fill of walls,
// floors and ceilings and share their labels with items 2 to 4.
const std::array<PlanColourItem, 16> kItems = {{
    {0,
     "尺寸注標",
     &S::meterColor,
     1307,
     0x1000,
     32896,
     A::ObjectColour,
     {kDimensionShapeType, -1, -1, -1}},
    {1,
     "文字注標",
     &S::textColor,
     1312,
     0x2000,
     32897,
     A::ObjectColour,
     {kTextShapeType, -1, -1, -1}},
    {2, "牆樑柱", &S::wallColor, 1308, 0x2, 32846, A::ObjectColour, {kWallObjectType, -1, -1, -1}},
    {3, "地板", &S::floorColor, 1309, 0x20, 32847, A::ObjectColour, {kFloorObjectType, -1, -1, -1}},
    {4,
     "天花板",
     &S::ceilingColor,
     1310,
     0x40,
     32848,
     A::ObjectColour,
     {kCeilingObjectType, -1, -1, -1}},
    {5,
     "傢俱",
     &S::furnitureColor,
     1311,
     0x1,
     32889,
     A::ObjectColour,
     {kModelObjectType, kModelIconShapeType, -1, -1}},
    {6,
     "照片",
     &S::photoColor,
     1313,
     0x20000,
     59394,
     A::ObjectColour,
     {kPhotoObjectType, kPhotoIconShapeType, -1, -1}},
    {7,
     "燈光",
     &S::lightColor,
     1314,
     0x40000,
     32984,
     A::ObjectColour,
     {kLightIconShapeType, -1, -1, -1}},
    {8,
     "線條",
     &S::lineColor,
     1315,
     0x80,
     59395,
     A::ObjectColour,
     {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType}},
    {10,
     "DXF圖示",
     &S::dxfIconColor,
     1318,
     0x4000,
     32898,
     A::ObjectColour,
     {kDxfIconShapeType, -1, -1, -1}},
    {11,
     "3D文字線條",
     &S::shapeColor,
     1320,
     0x8,
     32948,
     A::ObjectColour,
     {kText3DObjectType, -1, -1, -1}},
    {12, "攝影機", &S::cameraColor, 0, 0, 0, A::SettingOnly, {-1, -1, -1, -1}},
    {13, "2D格線顏色", &S::gridColor, 0, 0, 0, A::SettingOnly, {-1, -1, -1, -1}},
    {14, "牆樑柱", &S::wallBrushColor, 0, 0, 0, A::FillColour, {kWallObjectType, -1, -1, -1}},
    {15, "地板", &S::floorBrushColor, 0, 0, 0, A::FillColour, {kFloorObjectType, -1, -1, -1}},
    {16, "天花板", &S::ceilingBrushColor, 0, 0, 0, A::FillColour, {kCeilingObjectType, -1, -1, -1}},
}};

// Each colour lands in the slot of its item's index, not its table position. For example, the DXF
// item sits at position 9 but fills colours[10].
C2DViewDlg::Values ValuesOf(const HousSettings& s) {
    C2DViewDlg::Values values;
    values.selectSense = s.selectSense;
    for (const PlanColourItem& item : kItems) {
        values.colours[static_cast<std::size_t>(item.index)] = s.*item.setting;
    }
    values.gridShow = s.gridShow;
    values.gridGap = s.gridGap;
    return values;
}

void WriteValues(const C2DViewDlg::Values& values, HousSettings& s) {
    s.selectSense = values.selectSense;
    for (const PlanColourItem& item : kItems) {
        s.*item.setting = values.colours[static_cast<std::size_t>(item.index)];
    }
    s.gridShow = values.gridShow;
    s.gridGap = values.gridGap;
}

const PlanColourItem* FindItemOfBox(int box) {
    for (const PlanColourItem& item : kItems) {
        if (item.displayBox != 0 && item.displayBox == box) {
            return &item;
        }
    }
    return nullptr;
}

// Sets the colour on every object of the type that is not a member of a
// shape set; whether any changed.
bool PaintObjects(CDesignScene& scene, int type, draw::COLORREF colour, A apply) {
    // The getter is compared before the setter runs. Once changed is true, || skips later
    // comparisons, but every object still gets the colour.
    bool changed = false;
    for (CDesignObject* object : scene.Objects(type)) {
        if (object->IsInShapeSet() != 0) {
            continue;
        }
        if (apply == A::FillColour) {
            auto* surface = static_cast<CWallObject*>(object);
            changed = changed || surface->GetFillColour() != colour;
            surface->SetFillColour(colour);
        } else {
            changed = changed || object->GetColor() != colour;
            object->SetColor(colour);
        }
    }
    return changed;
}

}  // namespace

std::span<const PlanColourItem> C2DViewDlg::GetItems() {
    return kItems;
}

const PlanColourItem* C2DViewDlg::FindItem(int index) {
    for (const PlanColourItem& item : kItems) {
        if (item.index == index) {
            return &item;
        }
    }
    return nullptr;
}

void C2DViewDlg::LoadFromDocument() {
    m_values = ValuesOf(m_doc.Settings());
}

void C2DViewDlg::KeepOpeningValues() {
    m_opening = m_values;
}

void C2DViewDlg::StoreToDocument() {
    WriteValues(m_values, m_doc.Settings());
}

// The display boxes ran the frame's display commands; the options command
// gives their mask back with the views.
void C2DViewDlg::RestoreOpeningValues() {
    WriteValues(m_opening, m_doc.Settings());
}

void C2DViewDlg::RunDisplayBox(int box) {
    // The grid box runs kGridCommand, any other box runs its item's command, and an unknown box
    // runs nothing. Nothing runs if no runner was set.
    const int command = box == kGridBox                 ? kGridCommand
                        : FindItemOfBox(box) != nullptr ? FindItemOfBox(box)->displayCommand
                                                        : 0;
    if (command != 0 && m_runDisplayCommand) {
        m_runDisplayCommand(command);
    }
    // The grid command flips gridShow in the document, so the page value is read back. Without
    // this, StoreToDocument would write the old state over it.
    if (box == kGridBox) {
        m_values.gridShow = m_doc.Settings().gridShow;
    }
}

bool C2DViewDlg::IsDisplayBoxChecked(int box) const {
    if (box == kGridBox) {
        return m_doc.Settings().gridShow != 0;
    }
    // Other boxes read the document's plan display mask. For example, the wall item's bit 0x2
    // reads checked when the mask holds 0x22.
    const PlanColourItem* item = FindItemOfBox(box);
    return item != nullptr &&
           (static_cast<uint32_t>(m_doc.Settings().show2DState) & item->displayBit) != 0;
}

bool C2DViewDlg::ChangeGridGap(std::string_view text) {
    const int gap = ReadWholeNumber(text);
    // Only 1..3000 is taken: 3000 passes, while 0 and 3001 are refused and the page and document
    // keep their spacing.
    if (gap <= 0 || gap > kMaxGridGap) {
        ShowMessage("請輸入介於0和3000之間的數值!", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // The spacing goes to both the page values and the document at once, so the 3D grid and every
    // view are rebuilt from it before the page closes.
    m_values.gridGap = gap;
    m_doc.Settings().gridGap = gap;
    if (I3DView* view = m_doc.Get3DView()) {
        view->RebuildGrid();
    }
    m_doc.UpdateAllViews(kFullRefreshHint);
    return true;
}

bool C2DViewDlg::ChooseColour(int index) {
    if (FindItem(index) == nullptr) {
        return false;
    }
    // The dialog starts on the page's colour. Only OK changes it, and only in the page values,
    // which reach the settings on StoreToDocument.
    ColourChoice choice{m_values.colours[static_cast<std::size_t>(index)]};
    if (!RunDialog(choice)) {
        return false;
    }
    m_values.colours[static_cast<std::size_t>(index)] = choice.colour;
    return true;
}

void C2DViewDlg::ApplyColoursToObjects() {
    I3DView* view = m_doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    bool changed = false;
    for (const PlanColourItem& item : kItems) {
        const draw::COLORREF colour = m_values.colours[static_cast<std::size_t>(item.index)];
        // Setting-only items (camera and grid colour) go straight into the settings, even with no
        // 3D view. Painting needs the scene, and -1 entries in types are skipped.
        if (item.apply == A::SettingOnly) {
            m_doc.Settings().*item.setting = colour;
            continue;
        }
        if (scene == nullptr) {
            continue;
        }
        for (int type : item.types) {
            if (type >= 0) {
                // PaintObjects is called before changed is read, so a true left by an earlier type
                // cannot skip the call.
                changed = PaintObjects(*scene, type, colour, item.apply) || changed;
            }
        }
    }
    // The design is marked modified only when some object's colour differed; the 2D view is
    // redrawn either way.
    if (changed) {
        m_doc.SetDesignModified(1);
    }
    m_doc.Redraw2DView();
}
