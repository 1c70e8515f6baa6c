#pragma once

// The running program's plan view used as a person uses it: tools chosen on
// the plan frame's tool bars, points clicked and dragged with the mouse on
// the plan, menus opened and chosen with the keyboard.

#include <gtk/gtk.h>
#include <wx/toolbar.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RoomProgramFixture.h"
#include "foundation/BinaryWriter.h"
#include "foundation/Vector2D.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DShape.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanMapping.h"
#include "platform/draw/ImageDrawContext.h"

namespace plan_program {

using namespace room_program;
using namespace std::chrono_literals;

// The plan shapes' kinds, in the order the design file lists them.
inline constexpr int kPlanShapeTypes[] = {kLineShapeType,  kRectShapeType,  kCircleShapeType,
                                          kCurveShapeType, kChainShapeType, kDimensionShapeType,
                                          kTextShapeType,  kGroupShapeType};

// One plan shape as the design file would hold it: its own record for a
// drawn shape, its members by kind and place for a chain or group, and the
// chain and group it belongs to.
struct ShapeRecord {
    int type = 0;
    std::string bytes;
    std::vector<std::pair<int, int>> members;
    std::pair<int, int> chain{-1, -1};
    std::pair<int, int> parent{-1, -1};

    bool operator==(const ShapeRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShapeRecord& record) {
    out << "{type " << record.type << ", " << record.bytes.size() << " bytes, "
        << record.members.size() << " members, chain " << record.chain.first << ":"
        << record.chain.second << ", parent " << record.parent.first << ":" << record.parent.second
        << "}";
    return out;
}

class PlanProgramTest : public RoomProgramTest {
protected:
    void SetUp() override {
        RoomProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(FindThePlan());
    }

    void FindThePlan() {
        planFrame = frame->GetPlanFrame();
        ASSERT_NE(planFrame, nullptr);
        plan = planFrame->GetPlanView();
        ASSERT_TRUE(WaitFor([&] { return plan->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([&] { return plan->GetBackBuffer() != nullptr; }));
    }

    // ---- Where plan points are on the screen ------------------------------

    draw::Mapping PlanMapping() const {
        const HousSettings& settings = doc->Settings();
        return ComputePlanMapping(settings.length, settings.width, doc->GetPlanZoomFactor(),
                                  doc->GetRulerMargin(), 1.0)
            .ToMapping();
    }

    // The client pixel of a plan point (y down, as shapes keep it).
    wxPoint PlanPixel(const CVector2D& point) const {
        const POINT client =
            ::PlanToClient(PlanMapping(), CVector2D(point.x, -point.y), doc->GetPlanViewOrigin());
        return {client.x, client.y};
    }

    CVector2D PlanPointOf(const wxPoint& client) const {
        return plan->ClientToLogical(POINT{client.x, client.y});
    }

    // Centimetres a client pixel covers.
    double CentimetresPerPixel() const {
        return (PlanPointOf(wxPoint(101, 0)).x - PlanPointOf(wxPoint(1, 0)).x) / 100.0;
    }

    // ---- What a person does on the plan -----------------------------------

    wxPoint PlanOnScreen(const CVector2D& point) const {
        return plan->ClientToScreen(PlanPixel(point));
    }

    void PlanMove(const CVector2D& point) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(PlanOnScreen(point));
        DrainEvents();
    }

    void PlanClick(const CVector2D& point, int button = wxMOUSE_BTN_LEFT,
                   int modifiers = wxMOD_NONE) {
        wxUIActionSimulator mouse;
        // Through a nearby point, so that the plan sees the pointer arrive.
        mouse.MouseMove(PlanOnScreen(point) + wxPoint(3, 3));
        DrainEvents();
        mouse.MouseMove(PlanOnScreen(point));
        DrainEvents();
        if (modifiers == wxMOD_CONTROL) {
            mouse.KeyDown(WXK_CONTROL);
            DrainEvents();
        }
        mouse.MouseClick(button);
        DrainEvents();
        if (modifiers == wxMOD_CONTROL) {
            mouse.KeyUp(WXK_CONTROL);
            DrainEvents();
        }
        // A second click soon after would be a double click.
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void PlanDrag(const CVector2D& from, const CVector2D& to) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(PlanOnScreen(from));
        DrainEvents();
        mouse.MouseDown();
        DrainEvents();
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            mouse.MouseMove(PlanOnScreen(from + (to - from) * (double(step) / kSteps)));
            DrainEvents();
            std::this_thread::sleep_for(20ms);
        }
        mouse.MouseUp();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    // Keys reach the plan once it has the focus, as after a click on it.
    void FocusThePlan() {
        plan->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == plan; }));
    }

    // ---- The plan frame's tool bars ---------------------------------------

    wxToolBar& ToolBar(int barId) {
        auto* bar = dynamic_cast<wxToolBar*>(planFrame->FindWindow(barId));
        EXPECT_NE(bar, nullptr) << barId;
        return *bar;
    }

    // The tool's button on the screen, as the toolkit laid it out.
    wxRect ToolOnScreen(wxToolBar& bar, int tool) {
        // The toolkit may wrap the bar in a box of its own.
        GtkWidget* widget = bar.GetHandle();
        while (widget != nullptr && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget)) {
            widget = gtk_bin_get_child(GTK_BIN(widget));
        }
        if (widget == nullptr || !GTK_IS_TOOLBAR(widget)) {
            ADD_FAILURE() << "no toolkit bar for " << bar.GetId();
            return {};
        }
        auto* toolbar = GTK_TOOLBAR(widget);
        const int position = bar.GetToolPos(tool);
        EXPECT_GE(position, 0) << tool;
        GtkToolItem* item = gtk_toolbar_get_nth_item(toolbar, position);
        if (item == nullptr) {
            ADD_FAILURE() << "no button for tool " << tool;
            return {};
        }
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(GTK_WIDGET(item), bar.GetHandle(), 0, 0, &x, &y);
        GtkAllocation size;
        gtk_widget_get_allocation(GTK_WIDGET(item), &size);
        return {bar.GetScreenPosition() + wxPoint(x, y), wxSize(size.width, size.height)};
    }

    void ClickOnScreen(const wxPoint& point) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(point);
        DrainEvents();
        std::this_thread::sleep_for(100ms);
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void ClickTool(int barId, int tool) {
        const wxRect button = ToolOnScreen(ToolBar(barId), tool);
        ClickOnScreen(wxPoint(button.x + button.width / 4, button.y + button.height / 2));
    }

    // Opens the tool's drop-down menu with its arrow and chooses the item
    // at the position with the keyboard. False when the menu never opened.
    bool ChooseFromToolMenu(int barId, int tool, int position) {
        wxToolBar& bar = ToolBar(barId);
        bool opened = false;
        auto choose = [&](wxMenuEvent& event) {
            event.Skip();
            if (event.GetMenu() == nullptr || opened) {
                return;
            }
            opened = true;
            bar.CallAfter([position] { PressMenuKeys({position}); });
        };
        bar.Bind(wxEVT_MENU_OPEN, choose);
        const wxRect button = ToolOnScreen(bar, tool);
        // The arrow is the button's right half.
        ClickOnScreen(wxPoint(button.x + button.width * 3 / 4, button.y + button.height / 2));
        bar.Unbind(wxEVT_MENU_OPEN, choose);
        DrainEvents();
        return opened;
    }

    // In an open menu: Home, then Down to the item at each position of the
    // path (counted over enabled items), Right into its submenu, Return on
    // the last.
    static void PressMenuKeys(const std::vector<int>& path) {
        wxUIActionSimulator keyboard;
        // The menu opens under the pointer, which would pick the item it
        // rests on.
        keyboard.MouseMove(wxGetDisplaySize().x - 2, wxGetDisplaySize().y - 2);
        std::this_thread::sleep_for(200ms);
        for (std::size_t level = 0; level < path.size(); ++level) {
            if (level > 0) {
                keyboard.Char(WXK_RIGHT);
                std::this_thread::sleep_for(200ms);
            }
            keyboard.Char(WXK_HOME);
            for (int press = 0; press < path[level]; ++press) {
                keyboard.Char(WXK_DOWN);
            }
        }
        keyboard.Char(WXK_RETURN);
    }

    // Right-clicks the plan point and chooses the command from the plan's
    // context menu, in the submenu titled so when one is given. False when
    // the menu does not offer it enabled.
    bool ChooseFromPlanMenu(const CVector2D& point, int command, const std::string& submenu = {}) {
        bool offered = false;
        auto choose = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || menu->GetParent() != nullptr || offered) {
                return;
            }
            menu->UpdateUI(plan->GetEventHandler());
            std::vector<int> path;
            const auto positionIn = [](wxMenu& items, auto&& matches) {
                int position = 0;
                for (wxMenuItem* item : items.GetMenuItems()) {
                    if (item->IsSeparator() || !item->IsEnabled()) {
                        continue;
                    }
                    if (matches(*item)) {
                        return position;
                    }
                    ++position;
                }
                return -1;
            };
            wxMenu* inner = menu;
            if (!submenu.empty()) {
                inner = nullptr;
                const auto titled = [&](wxMenuItem& item) {
                    return item.IsSubMenu() && item.GetItemLabelText().utf8_string() == submenu;
                };
                const int at = positionIn(*menu, titled);
                if (at >= 0) {
                    path.push_back(at);
                    for (wxMenuItem* item : menu->GetMenuItems()) {
                        if (titled(*item)) {
                            inner = item->GetSubMenu();
                        }
                    }
                }
            }
            const int at = inner == nullptr ? -1 : positionIn(*inner, [&](wxMenuItem& item) {
                return item.GetId() == command;
            });
            offered = at >= 0;
            path.push_back(at);
            plan->CallAfter([path, offered = offered] {
                if (offered) {
                    PressMenuKeys(path);
                } else {
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                }
            });
        };
        plan->Bind(wxEVT_MENU_OPEN, choose);
        PlanClick(point, wxMOUSE_BTN_RIGHT);
        plan->Unbind(wxEVT_MENU_OPEN, choose);
        DrainEvents();
        return offered;
    }

    // A command without a menu text, sent to the plan as its menus send
    // theirs.
    void PlanCommand(int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(plan);
        plan->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    // What the plan last drew, without drawing it again: what the screen
    // shows after the program's own refresh.
    wxImage LastDrawnPlan() const {
        const draw::ImageDrawContext* buffer = plan->GetBackBuffer();
        if (buffer == nullptr) {
            ADD_FAILURE() << "no plan drawn";
            return {};
        }
        wxImage image(buffer->Width(), buffer->Height());
        for (int y = 0; y < buffer->Height(); ++y) {
            const uint8_t* row = buffer->Data() + std::ptrdiff_t(y) * buffer->Stride();
            for (int x = 0; x < buffer->Width(); ++x) {
                // Cairo's 32-bit pixels, blue first in memory.
                image.SetRGB(x, y, row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
            }
        }
        return image;
    }

    // The plan as its back buffer holds it, kept for whoever reads the run.
    wxImage PlanStep(const std::string& name) {
        plan->RedrawNow();
        DrainEvents();
        const wxImage image = LastDrawnPlan();
        const std::filesystem::path folder =
            std::filesystem::path(VELMORA_TEST_OUTPUT_DIR) / "plan-shapes";
        std::filesystem::create_directories(folder);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        image.SaveFile(wxString::FromUTF8((folder / (test + "-" + name + ".png")).string()),
                       wxBITMAP_TYPE_PNG);
        return image;
    }

    // ---- What the design holds ---------------------------------------------

    // The kind and place in its scene list of an object.
    std::pair<int, int> PlaceOf(const CDesignObject* object) {
        if (object == nullptr) {
            return {-1, -1};
        }
        const std::vector<CDesignObject*>& list = Scene().Objects(object->GetType());
        const auto found = std::find(list.begin(), list.end(), object);
        return {object->GetType(), found == list.end() ? -2 : int(found - list.begin())};
    }

    std::vector<ShapeRecord> ShapeRecords() {
        std::vector<ShapeRecord> records;
        for (const int type : kPlanShapeTypes) {
            for (CDesignObject* object : Scene().Objects(type)) {
                ShapeRecord record;
                record.type = type;
                if (type == kChainShapeType) {
                    for (const C2DShape* member :
                         static_cast<C2DChainShape*>(object)->GetMembers()) {
                        record.members.push_back(PlaceOf(member));
                    }
                } else if (type == kGroupShapeType) {
                    for (const CDesignObject* member :
                         static_cast<C2DGroupShape*>(object)->GetMembers()) {
                        record.members.push_back(PlaceOf(member));
                    }
                } else {
                    char* buffer = nullptr;
                    std::size_t size = 0;
                    FILE* sink = open_memstream(&buffer, &size);
                    {
                        CBinaryWriter writer(sink);
                        EXPECT_EQ(object->Write(writer), S_OK) << "type " << type;
                        writer.Flush();
                    }
                    std::fclose(sink);
                    record.bytes.assign(buffer, size);
                    std::free(buffer);
                }
                record.chain = PlaceOf(object->GetOwnerChain());
                record.parent = PlaceOf(object->GetParent());
                records.push_back(std::move(record));
            }
        }
        return records;
    }

    template <class Shape>
    Shape& Last(int type) {
        return *static_cast<Shape*>(Scene().Objects(type).back());
    }

    CH2DChild* planFrame = nullptr;
    CH2DView* plan = nullptr;
};

}  // namespace plan_program
