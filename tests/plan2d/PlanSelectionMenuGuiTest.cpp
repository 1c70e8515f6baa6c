#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "../support/GuiEventLoop.h"
#include "PlanWindow.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "objects/2DCircleShape.h"
#include "objects/2DRectShape.h"
#include "plan2d/PlanSelectionMenu.h"
#include "plan2d/ThicknessRules.h"

namespace {

constexpr int kRectangleType = 8;
constexpr int kCircleType = 9;

// One item of a shown menu: its path ("增加厚度 > 往內") and whether it
// can be chosen.
struct ShownItem {
    std::string path;
    int id = 0;
    bool enabled = false;
    bool checked = false;
};

void ReadItems(const wxMenu& menu, const std::string& prefix, std::vector<ShownItem>& items) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            continue;
        }
        const std::string path = prefix + item->GetItemLabelText().utf8_string();
        if (wxMenu* submenu = item->GetSubMenu()) {
            items.push_back({path, 0, item->IsEnabled(), false});
            ReadItems(*submenu, path + " > ", items);
        } else {
            items.push_back(
                {path, item->GetId(), item->IsEnabled(), item->IsCheckable() && item->IsChecked()});
        }
    }
}

const ShownItem* Find(const std::vector<ShownItem>& items, const std::string& path) {
    for (const ShownItem& item : items) {
        if (item.path == path) {
            return &item;
        }
    }
    return nullptr;
}

// The plan's command numbers reach 62049, past the 16 bits wx checks menu
// ids against for Windows' sake; the program's main frame lets that check
// through while it lives, and so does the test.
wxAssertHandler_t g_outerAssertHandler = nullptr;

void LetHighMenuIdsThrough(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    if (msg != "invalid itemid value" && g_outerAssertHandler != nullptr) {
        g_outerAssertHandler(file, line, func, cond, msg);
    }
}

// The real plan frame in a window; the 3D side is a fake with a scene.
class PlanSelectionMenuGuiTest : public SceneTest {
protected:
    void SetUp() override {
        g_outerAssertHandler = wxSetAssertHandler(&LetHighMenuIdsThrough);
        SceneTest::SetUp();
        doc->Attach2DView(nullptr);
        plan.Open(*doc, true);
        view = plan.view;
        view->OnInitialUpdate();
    }
    void TearDown() override {
        plan.Close();
        SceneTest::TearDown();
        wxSetAssertHandler(g_outerAssertHandler);
    }

    // Right-clicks at the client point; while the popup is open its items
    // are read and the item at the path, when given, is chosen. Then the
    // popup is closed as the Escape key closes it.
    std::vector<ShownItem> RightClick(int x, int y, const std::string& choose = {}) {
        std::vector<ShownItem> shown;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || menu->GetParent() != nullptr || !shown.empty()) {
                return;
            }
            menu->UpdateUI(view->GetEventHandler());
            ReadItems(*menu, "", shown);
            const ShownItem* chosen = choose.empty() ? nullptr : Find(shown, choose);
            view->CallAfter([menu, chosen = chosen != nullptr ? chosen->id : 0] {
                if (chosen != 0) {
                    menu->SendEvent(chosen);
                }
                wxUIActionSimulator keys;
                keys.Char(WXK_ESCAPE);
            });
        };
        view->Bind(wxEVT_MENU_OPEN, onOpen);
        plan.Mouse(wxEVT_RIGHT_DOWN, x, y);
        plan.Mouse(wxEVT_RIGHT_UP, x, y);
        view->Unbind(wxEVT_MENU_OPEN, onOpen);
        DrainEvents();
        return shown;
    }

    PlanWindow plan;
    CH2DView* view = nullptr;
};

TEST_F(PlanSelectionMenuGuiTest, RightClickOnASelectedRectangleShowsItsMenuAndRunsTheChoice) {
    // Drawing (100, 100) .. (300, 300): client (74, 74) .. (174, 174).
    auto* rectangle = new C2DRectShape();
    rectangle->SetRect({100, 100, 300, 300});
    scene->Objects(kRectangleType).push_back(rectangle);
    scene->SelectObject(kRectangleType, rectangle);
    doc->SetEditMode(0);
    CScopedDialogRunner<CThicknessRules> thickness(
        [](CThicknessRules& rules) { return rules.Accept("30", false); });

    const std::vector<ShownItem> shown = RightClick(74, 124, "增加厚度 > 往內");

    // The selection was refreshed first: the rectangle's menu.
    EXPECT_EQ(doc->GetEditMode(), 730);
    ASSERT_FALSE(shown.empty());
    for (const char* path : {"增加厚度 > 往內", "增加厚度 > 均分", "更改顏色", "所有樓層顯示"}) {
        EXPECT_NE(Find(shown, path), nullptr) << path;
    }
    const ShownItem* remove = Find(shown, "取消厚度");
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->enabled);
    // Items of other shapes are not offered.
    EXPECT_EQ(Find(shown, "弧形"), nullptr);
    EXPECT_EQ(Find(shown, "屬性 > 直接封閉"), nullptr);

    EXPECT_EQ(rectangle->GetThicknessMode(), C2DShape::kInwardOutline);
    EXPECT_DOUBLE_EQ(rectangle->GetThickness(), 30.0);
    EXPECT_NE(doc->GetDesignModified(), 0);

    // Now the thickness can go, and its own item is checked and off.
    const std::vector<ShownItem> again = RightClick(74, 124);
    const ShownItem* inward = Find(again, "增加厚度 > 往內");
    ASSERT_NE(inward, nullptr);
    EXPECT_FALSE(inward->enabled);
    EXPECT_TRUE(inward->checked);
    ASSERT_NE(Find(again, "取消厚度"), nullptr);
    EXPECT_TRUE(Find(again, "取消厚度")->enabled);
}

TEST_F(PlanSelectionMenuGuiTest, ASectorsArcMenuGreysItsThickness) {
    auto* circle = new C2DCircleShape();
    circle->SetBox({100, 100, 300, 300});
    scene->Objects(kCircleType).push_back(circle);
    scene->SelectObject(kCircleType, circle);
    struct Case {
        int32_t kind;
        bool thickness;
    };
    for (const Case& c : {Case{C2DCircleShape::kArc, true}, Case{C2DCircleShape::kPie, false},
                          Case{C2DCircleShape::kChord, false}}) {
        circle->SetKind(c.kind);
        doc->SetEditMode(720);
        const std::unique_ptr<wxMenu> menu = BuildPlanSelectionMenu(*view, 488);
        ASSERT_NE(menu, nullptr);
        std::vector<ShownItem> items;
        ReadItems(*menu, "", items);
        const ShownItem* thick = Find(items, "增加厚度");
        ASSERT_NE(thick, nullptr) << c.kind;
        EXPECT_EQ(thick->enabled, c.thickness) << c.kind;
    }
}

TEST_F(PlanSelectionMenuGuiTest, ADoubleClickOnAnArcChangesItsColour) {
    auto* circle = new C2DCircleShape();
    circle->SetKind(C2DCircleShape::kArc);
    circle->SetBox({100, 100, 300, 300});
    scene->Objects(kCircleType).push_back(circle);
    scene->SelectObject(kCircleType, circle);
    doc->SetEditMode(720);
    const draw::COLORREF chosen = draw::Rgb(0, 128, 255);
    int asked = 0;
    CScopedDialogRunner<ColourChoice> colour([&](ColourChoice& choice) {
        ++asked;
        choice.colour = chosen;
        return true;
    });
    plan.Mouse(wxEVT_LEFT_DCLICK, 124, 74);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(circle->GetColor(), chosen);
    EXPECT_EQ(doc->GetEditMode(), 0);

    // A mode without a double-click command asks nothing.
    doc->SetEditMode(776);
    plan.Mouse(wxEVT_LEFT_DCLICK, 124, 74);
    EXPECT_EQ(asked, 1);
}

}  // namespace
