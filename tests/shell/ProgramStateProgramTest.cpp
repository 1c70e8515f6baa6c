// The program's own state in the running program, used as a person uses it:
// keys that walk nowhere, the option sheet left with 取消 or 確定, and the
// print previews closed again.

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/prntbase.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <map>
#include <numbers>
#include <optional>

#include "RoomProgramFixture.h"
#include "foundation/ProfileFile.h"
#include "foundation/TextFormat.h"
#include "library/ui/AttributeSheets.h"
#include "library/ui/ObjectPage.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/options/GeneralPage.h"
#include "shell/options/OptionSheetDialog.h"
#include "shell/options/TreePropSheet.h"
#include "shell/printing/PrintDialogs.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

constexpr const char* kSaveQuestion = "設計案已修改!是否儲存?";
constexpr int kFurnitureBit = 0x1;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Events are handled meanwhile, as in a modal loop.
void LetTimePass(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
        DrainEvents();
        std::this_thread::sleep_for(20ms);
    }
}

// Clicks into the edit, selects what it holds and types the text over it.
void TypeInto(wxTextCtrl& edit, const std::string& text) {
    ClickOn(edit);
    wxUIActionSimulator keyboard;
    keyboard.Char('a', wxMOD_CONTROL);
    DrainEvents();
    keyboard.Text(text.c_str());
    DrainEvents();
}

class ProgramStateProgramTest : public RoomProgramTest {
protected:
    // 檔案 > 設定選項, and on the sheet what a person does there, which
    // ends by closing it. The menu is opened with the keys when asked;
    // otherwise its command is sent, as in show mode, where the menu does
    // not offer it.
    void OnOptionSheet(const std::function<void(CTreePropSheet&)>& use, bool withTheKeys = false) {
        int shown = 0;
        dialogs.take = [&](wxDialog& dialog) {
            auto* sheet = dynamic_cast<CTreePropSheet*>(&dialog);
            if (sheet == nullptr) {
                ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
                return wxID_CANCEL;
            }
            ++shown;
            sheet->CallAfter([&use, sheet] {
                WaitFor([sheet] { return sheet->IsShownOnScreen(); });
                use(*sheet);
                if (!WaitFor([sheet] { return !sheet->IsModal(); }, 5s)) {
                    ADD_FAILURE() << "the option sheet was left open";
                    sheet->EndModal(wxID_CANCEL);
                }
            });
            return wxID_NONE;
        };
        // The program's start installs the sheet; the test's start does not.
        InstallOptionSheet();
        if (withTheKeys) {
            Menu('f', 'e');
        } else {
            wxCommandEvent open(wxEVT_MENU, cmd::kOptions);
            open.SetEventObject(frame);
            frame->ProcessWindowEvent(open);
        }
        DrainEvents();
        RemoveOptionSheet();
        dialogs.take = {};
        EXPECT_EQ(shown, 1) << Messages();
        ReturnToTheView();
    }

    // A click on the page's title in the sheet's tree.
    static void ChoosePage(CTreePropSheet& sheet, const std::string& title) {
        wxTreeCtrl* tree = sheet.GetPageTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item).utf8_string() != title) {
                continue;
            }
            wxRect rect;
            ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
            wxUIActionSimulator mouse;
            mouse.MouseMove(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
            DrainEvents();
            mouse.MouseClick();
            DrainEvents();
            ASSERT_TRUE(WaitFor(
                [&] { return tree->GetItemText(tree->GetSelection()).utf8_string() == title; }));
            return;
        }
        FAIL() << "no page " << title;
    }

    template <class Control>
    static Control& ControlOf(CTreePropSheet& sheet, int id) {
        auto* control = dynamic_cast<Control*>(sheet.FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        EXPECT_TRUE(control == nullptr || control->IsShownOnScreen()) << id;
        return *control;
    }

    // The keys go to the 3D view again, with the pointer over it.
    void ReturnToTheView() {
        wxUIActionSimulator().MouseMove(OnScreen(wxPoint(view->GetClientSize().x / 2, 10)));
        view->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
    }

    std::vector<uint8_t> PlanPixels() {
        DrainEvents();
        const draw::ImageDrawContext* buffer =
            frame->GetPlanFrame()->GetPlanView()->GetBackBuffer();
        const uint8_t* data = buffer->Data();
        return {data, data + static_cast<std::size_t>(buffer->Stride()) * buffer->Height()};
    }

    uint32_t DisplayMask() const { return static_cast<uint32_t>(doc->Settings().show2DState); }

    // Holds the page key until the view looks straight up (Page Up) or down
    // (Page Down); the turning itself is a change, which is then forgotten.
    void TurnAsFarAsItGoes(int pageKey) {
        const float stop = pageKey == WXK_PAGEUP ? -kHalfPi : kHalfPi;
        for (int press = 0; press < 40 && view->GetCamera().GetCameraPitch() != stop; ++press) {
            Key(pageKey);
        }
        ASSERT_EQ(view->GetCamera().GetCameraPitch(), stop);
        doc->SetDesignModified(0);
    }

    // Closes the main window as its close box does; false when it stayed.
    bool CloseTheProgram() {
        const wxWeakRef<CMainFrame> open(frame);
        frame->Close();
        DrainEvents();
        if (open) {
            return false;
        }
        frame = nullptr;
        return true;
    }
};

// Keys that walk nowhere (page keys too, with the view already as far up or
// down as it turns) and a sheet left with 取消 leave a freshly opened
// design as it is on disk: closing asks nothing, and neither closing nor the
// auto-save writes the file.
TEST_F(ProgramStateProgramTest, KeysThatWalkNowhereAndACancelledSheetLeaveTheDesignUnmodified) {
    const std::string original = ReadFile(design);
    ASSERT_EQ(doc->GetDesignModified(), 0);
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"Alt", [&] { Key(WXK_ALT); }},
        {"F4", [&] { Key(WXK_F4); }},
        {"Alt+F4", [&] { Key(WXK_F4, wxMOD_ALT); }},
        {"Page Up looking straight up",
         [&] {
             ASSERT_NO_FATAL_FAILURE(TurnAsFarAsItGoes(WXK_PAGEUP));
             Key(WXK_PAGEUP);
         }},
        {"Page Down looking straight down",
         [&] {
             ASSERT_NO_FATAL_FAILURE(TurnAsFarAsItGoes(WXK_PAGEDOWN));
             Key(WXK_PAGEDOWN);
         }},
        {"設定選項 then 取消",
         [&] {
             OnOptionSheet(
                 [](CTreePropSheet& sheet) { ClickOn(ControlOf<wxButton>(sheet, wxID_CANCEL)); });
         }},
    };
    for (const char* mode : {"edit", "show"}) {
        if (std::string(mode) == "show") {
            Menu('m', 'w');  // 模式 > 切換至展示模式
            ASSERT_TRUE(view->IsInShowMode());
            ReturnToTheView();
            doc->SetDesignModified(0);
        }
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(mode) + " mode, " + action.name);
            action.act();
            EXPECT_EQ(doc->GetDesignModified(), 0);
            doc->SetDesignModified(0);
        }
    }
    // The walking keys still walk, and that is a change of the design.
    Key(WXK_UP);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    doc->SetDesignModified(0);

    frame->GetCommands().OnTimer(CMainFrameCommands::kAutoSaveTimer);
    EXPECT_TRUE(CloseTheProgram());
    EXPECT_EQ(Messages(), "");
    EXPECT_TRUE(ReadFile(design) == original) << "the design file was written";
}

// 取消 gives back the kinds the plan page's display boxes hid: the plan
// shows its furniture again, as it did before the sheet.
TEST_F(ProgramStateProgramTest, CancelOnTheSheetShowsWhatItsDisplayBoxesHid) {
    ASSERT_NE(DisplayMask() & kFurnitureBit, 0u) << "the room starts with its furniture shown";
    const uint32_t opening = DisplayMask();
    const std::vector<uint8_t> shown = PlanPixels();
    uint32_t whileOpen = opening;
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "2D檢視");
        auto& furniture = ControlOf<wxCheckBox>(sheet, 1311);
        ASSERT_TRUE(furniture.GetValue());
        ClickOn(furniture);
        whileOpen = DisplayMask();
        ClickOn(ControlOf<wxButton>(sheet, wxID_CANCEL));
    });
    EXPECT_EQ(whileOpen, opening & ~kFurnitureBit) << "the box hides the furniture at once";
    EXPECT_EQ(DisplayMask(), opening);
    EXPECT_TRUE(PlanPixels() == shown) << "the plan is drawn as before the sheet";
    frame->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(cmd::kShowFurniture));
}

// The save-all box unticked with 確定 stays unticked: the settings file
// says so, and the page of the next start reads it so.
TEST_F(ProgramStateProgramTest, AnUntickedSaveAllBoxLastsToTheNextStart) {
    const std::filesystem::path settings = home.Path() / "zadivav.ini";
    auto fileSwitch = [&] {
        pfs::Result<CProfileFile> file = CProfileFile::Open(settings);
        return file ? file.Value().GetInt("General", "CHK_SAVE", -1) : -2;
    };
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "unticked");
        OnOptionSheet([&](CTreePropSheet& sheet) {
            auto& saveAll = ControlOf<wxCheckBox>(sheet, 1299);
            ASSERT_NE(saveAll.GetValue(), tick);
            ClickOn(saveAll);
            ASSERT_EQ(saveAll.GetValue(), tick);
            ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
        });
        EXPECT_EQ(fileSwitch(), tick ? 1 : 0);
        EXPECT_EQ(CGeneralPage(*doc).GetSaveAllSettings(), tick ? 1 : 0);
    }
    EXPECT_EQ(Messages(), "");
}

// A click on the save-all box is a choice of the sheet like any other: 取消
// gives the box back as it was before anything writes it, so the file is
// untouched, the sheet opens again on the old state, and the next writers
// of the whole file (確定, then the hardware switch) write the old state.
TEST_F(ProgramStateProgramTest, ACancelledClickOnTheSaveAllBoxIsNeverWritten) {
    const std::filesystem::path settings = home.Path() / "zadivav.ini";
    auto fileValue = [&](const char* section, const char* key) {
        pfs::Result<CProfileFile> file = CProfileFile::Open(settings);
        return file ? file.Value().GetInt(section, key, -1) : -2;
    };
    const struct {
        bool tick;
        bool ok;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tick ? "ticked" : "unticked") + (c.ok ? ", 確定" : ", 取消"));
        const std::string before = ReadFile(settings);
        OnOptionSheet([&](CTreePropSheet& sheet) {
            auto& saveAll = ControlOf<wxCheckBox>(sheet, 1299);
            ASSERT_NE(saveAll.GetValue(), c.tick);
            ClickOn(saveAll);
            ASSERT_EQ(saveAll.GetValue(), c.tick);
            ClickOn(ControlOf<wxButton>(sheet, c.ok ? wxID_OK : wxID_CANCEL));
        });
        const bool kept = c.ok ? c.tick : !c.tick;
        if (c.ok) {
            EXPECT_EQ(fileValue("General", "CHK_SAVE"), kept ? 1 : 0);
        } else {
            EXPECT_TRUE(ReadFile(settings) == before) << "取消 wrote the settings file";
        }

        bool shown = !kept;
        OnOptionSheet([&](CTreePropSheet& sheet) {
            shown = ControlOf<wxCheckBox>(sheet, 1299).GetValue();
            ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
        });
        EXPECT_EQ(shown, kept) << "the sheet opened again on another state";
        EXPECT_EQ(fileValue("General", "CHK_SAVE"), kept ? 1 : 0) << "after 確定";

        // 檢視 > 3D-顯示硬體加速 rebuilds the device and writes every setting.
        const int hardware = doc->Settings().hardware;
        Menu('v', 'a');
        ASSERT_NE(doc->Settings().hardware, hardware) << "the hardware switch did not run";
        ASSERT_TRUE(WaitFor([&] {
            return fileValue("3DView", "HARDWARE") == doc->Settings().hardware;
        })) << "the hardware switch wrote no settings\n"
            << Messages();
        EXPECT_EQ(fileValue("General", "CHK_SAVE"), kept ? 1 : 0) << "after the hardware switch";
        ReturnToTheView();
    }
    EXPECT_EQ(Messages(), "");
}

// An arrow length beyond the plan is refused on the 2D edit page and never
// reaches the settings; a sane one is taken.
TEST_F(ProgramStateProgramTest, TheArrowLengthIsKeptInItsRange) {
    const float opening = doc->Settings().arrowLength;
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "2D編輯");
        auto& length = ControlOf<wxTextCtrl>(sheet, 1426);
        for (const char* typed : {"1e30", "-5", "1001"}) {
            SCOPED_TRACE(typed);
            messages.clear();
            TypeInto(length, typed);
            ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
            EXPECT_TRUE(sheet.IsModal()) << "the sheet closed with the length " << typed;
            EXPECT_EQ(Messages(), "請輸入介於 0 和 1000 之間的數字。\n");
        }
        messages.clear();
        TypeInto(length, "25");
        ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
    });
    EXPECT_NE(opening, 25.0f);
    EXPECT_EQ(doc->Settings().arrowLength, 25.0f);
    EXPECT_EQ(Messages(), "");
}

// A wrong arrow angle is refused once, whether the focus leaves it for
// another edit or for 確定: the program's message box runs its own event
// loop, in which the click that took the focus goes on. The page stays, the
// edit shows the angle kept, and a right angle is then taken.
TEST_F(ProgramStateProgramTest, AWrongArrowAngleIsRefusedOnce) {
    CScopedPromptHandlers modalMessages{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        LetTimePass(500ms);
        return PromptAnswer::Ok;
    }};
    const float opening = doc->Settings().arrowAngle;
    const std::string kept = FormatString("%g", opening);
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "2D編輯");
        auto& angle = ControlOf<wxTextCtrl>(sheet, 1427);
        for (const char* typed : {"90", "0", "-5"}) {
            for (const int leaveFor : {1426, static_cast<int>(wxID_OK)}) {
                SCOPED_TRACE(std::string(typed) +
                             (leaveFor == wxID_OK ? " then 確定" : " then 長度"));
                messages.clear();
                TypeInto(angle, typed);
                wxWindow* leave = sheet.FindWindow(leaveFor);
                ASSERT_NE(leave, nullptr);
                ClickOn(*leave);
                // A second message would come from a check still waiting.
                LetTimePass(600ms);
                EXPECT_EQ(Messages(), "角度範圍(>0...<90)\n");
                EXPECT_TRUE(sheet.IsModal()) << "the sheet closed";
                EXPECT_EQ(angle.GetValue().utf8_string(), kept);
            }
        }
        messages.clear();
        TypeInto(angle, "89.5");
        ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
    });
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(doc->Settings().arrowAngle, 89.5f);
}

// The I/O page's image estimate is in kilobytes, as its label says: a
// 696 x 858 picture of 24 bits is about 1,750 KB.
TEST_F(ProgramStateProgramTest, TheImageEstimateIsInKilobytes) {
    HousSettings& settings = doc->Settings();
    settings.imgSizeSel = 2;
    settings.dsgWidth = 696;
    settings.dsgHeight = 858;
    std::string bits;
    std::string estimate;
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "輸入/輸出");
        bits = ControlOf<wxStaticText>(sheet, 1173).GetLabel().utf8_string();
        estimate = ControlOf<wxStaticText>(sheet, 1175).GetLabel().utf8_string();
        ClickOn(ControlOf<wxButton>(sheet, wxID_CANCEL));
    });
    ASSERT_EQ(bits, "24") << "the display of the test is of 24 bits";
    EXPECT_EQ(estimate, "1750");
}

// The I/O page's three texts of the image stand each on the row of its
// label, after it: the bits, the estimate, and the size of the area shown.
TEST_F(ProgramStateProgramTest, TheImageTextsStandBesideTheirLabels) {
    std::map<std::string, std::pair<wxRect, wxRect>> rows;  // label, value
    std::string area;
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "輸入/輸出");
        auto& bits = ControlOf<wxStaticText>(sheet, 1173);
        wxWindow* page = bits.GetParent();
        for (const auto& [label, id] : {std::pair<std::string, int>{"位元數", 1173},
                                        {"影像訊息", 1175},
                                        {"範圍大小", 1174}}) {
            for (wxWindow* child : page->GetChildren()) {
                auto* text = dynamic_cast<wxStaticText*>(child);
                if (text != nullptr && text->GetLabel().utf8_string() == label &&
                    text->IsShownOnScreen()) {
                    rows[label] = {text->GetScreenRect(),
                                   ControlOf<wxStaticText>(sheet, id).GetScreenRect()};
                }
            }
        }
        area = ControlOf<wxStaticText>(sheet, 1174).GetLabel().utf8_string();
        ClickOn(ControlOf<wxButton>(sheet, wxID_CANCEL));
    });
    for (const char* label : {"位元數", "影像訊息", "範圍大小"}) {
        SCOPED_TRACE(label);
        ASSERT_EQ(rows.count(label), 1u) << "no label shown";
        const auto& [name, value] = rows.at(label);
        EXPECT_LE(name.GetRight(), value.GetLeft()) << "the label is not before its text";
        EXPECT_LT(value.GetLeft() - name.GetRight(), 40) << "the label stands apart";
        EXPECT_TRUE(name.GetTop() <= value.GetBottom() && value.GetTop() <= name.GetBottom())
            << "the label is on another row";
    }
    // The size source starts on the area shown: its size is the 3D view's.
    const wxSize shown = view->GetClientSize();
    EXPECT_EQ(area, FormatString("%d x %d", shown.x, shown.y));
}

// The plan page shows each kind's picture before its box, as the plan's
// display bar does, twelve pictures that differ from each other; the fill
// colours have none.
TEST_F(ProgramStateProgramTest, ThePlanPageShowsAPictureBeforeEachKind) {
    // Picture control, and the box or label it stands before.
    const std::vector<std::pair<int, int>> kinds = {
        {1141, 1307}, {1137, 1312}, {1136, 1308}, {1139, 1309}, {1140, 1310}, {1142, 1311},
        {1147, 1313}, {1144, 1314}, {1149, 1315}, {1143, 1318}, {1146, 1320}, {1148, 0}};
    std::vector<wxImage> pictures;
    int bitmapsShown = 0;
    OnOptionSheet([&](CTreePropSheet& sheet) {
        ChoosePage(sheet, "2D檢視");
        wxWindow* page = ControlOf<wxCheckBox>(sheet, 1307).GetParent();
        for (wxWindow* child : page->GetChildren()) {
            bitmapsShown +=
                dynamic_cast<wxStaticBitmap*>(child) != nullptr && child->IsShownOnScreen();
        }
        for (const auto& [pictureId, boxId] : kinds) {
            SCOPED_TRACE(pictureId);
            auto* picture = dynamic_cast<wxStaticBitmap*>(page->FindWindow(pictureId));
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->IsShownOnScreen());
            wxWindow* box = nullptr;
            if (boxId != 0) {
                box = page->FindWindow(boxId);
            } else {
                for (wxWindow* child : page->GetChildren()) {
                    auto* text = dynamic_cast<wxStaticText*>(child);
                    if (text != nullptr && text->GetLabel().utf8_string() == "攝影機") {
                        box = text;
                    }
                }
            }
            ASSERT_NE(box, nullptr);
            const wxRect at = picture->GetScreenRect();
            const wxRect beside = box->GetScreenRect();
            EXPECT_LE(at.GetRight(), beside.GetLeft());
            EXPECT_LT(beside.GetLeft() - at.GetRight(), 20);
            EXPECT_TRUE(at.GetTop() <= beside.GetBottom() && beside.GetTop() <= at.GetBottom())
                << "on another row";
            pictures.push_back(picture->GetBitmap().ConvertToImage());
        }
        ClickOn(ControlOf<wxButton>(sheet, wxID_CANCEL));
    });
    EXPECT_EQ(bitmapsShown, 12);
    ASSERT_EQ(pictures.size(), kinds.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(kinds[i].first);
        ASSERT_TRUE(pictures[i].IsOk());
        EXPECT_EQ(pictures[i].GetSize(), wxSize(24, 24));
        // Something is drawn: not one colour all over.
        const unsigned char* data = pictures[i].GetData();
        const std::size_t bytes = 24u * 24u * 3u;
        EXPECT_FALSE(
            std::all_of(data, data + bytes, [&](unsigned char b) { return b == data[0]; }));
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(std::equal(data, data + bytes, pictures[j].GetData()))
                << "the same picture as " << kinds[j].first;
        }
    }
}

// The shift typed on the General page moves the whole design as one step:
// one 復原 puts every object back, 重做 shifts it again, and a deletion
// from before the shift comes back where it stood.
TEST_F(ProgramStateProgramTest, AWholeDesignShiftIsUndoneAndRedoneWhole) {
    const auto places = [this] {
        std::map<const CDesignObject*, gfx::Vector3> at;
        for (const int type : {kWallObjectType, kFloorObjectType, kCeilingObjectType,
                               kModelObjectType, kLightObjectType, kText3DObjectType}) {
            for (const CDesignObject* object : Scene().Objects(type)) {
                at[object] = static_cast<const C3DObject*>(object)->GetPosition();
            }
        }
        return at;
    };
    const auto expectPlaces = [&places](const std::map<const CDesignObject*, gfx::Vector3>& want,
                                        const gfx::Vector3& shift) {
        const std::map<const CDesignObject*, gfx::Vector3> now = places();
        ASSERT_EQ(now.size(), want.size());
        for (const auto& [object, at] : want) {
            ASSERT_EQ(now.count(object), 1u);
            const gfx::Vector3& place = now.at(object);
            EXPECT_NEAR(place.x, at.x + shift.x, 0.01f);
            EXPECT_NEAR(place.y, at.y + shift.y, 0.01f);
            EXPECT_NEAR(place.z, at.z + shift.z, 0.01f);
        }
    };
    const std::map<const CDesignObject*, gfx::Vector3> furnished = places();
    const std::optional<wxPoint> chair = FindOnScreen(kModelObjectType);
    ASSERT_TRUE(chair.has_value()) << "no furniture in sight";
    Click(*chair);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    Key(WXK_DELETE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().starts_with("確定刪除")) << Messages();
    messages.clear();
    const std::map<const CDesignObject*, gfx::Vector3> opening = places();
    ASSERT_EQ(opening.size() + 1, furnished.size()) << Messages();

    OnOptionSheet(
        [](CTreePropSheet& sheet) {
            ChoosePage(sheet, "一般");
            ASSERT_TRUE(ControlOf<wxRadioButton>(sheet, 1212).GetValue()) << "偏移量";
            TypeInto(ControlOf<wxTextCtrl>(sheet, 1136), "120");
            TypeInto(ControlOf<wxTextCtrl>(sheet, 1137), "-80");
            ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
        },
        true);
    const gfx::Vector3 shift{120.0f, 0.0f, 80.0f};
    ASSERT_NO_FATAL_FAILURE(expectPlaces(opening, shift));

    Key('z', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(expectPlaces(opening, {}));
    Key('y', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(expectPlaces(opening, shift));
    Key('z', wxMOD_CONTROL);
    Key('z', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(expectPlaces(furnished, {}));
    EXPECT_EQ(Messages(), "");
}

// The object page open on a piece shows where a whole-design shift put it:
// its 套用, clicked after the shift and after its 復原, leaves the piece
// where it is.
TEST_F(ProgramStateProgramTest, AnOpenObjectPageKeepsThePlaceAWholeDesignShiftGave) {
    const std::optional<wxPoint> piece = FindOnScreen(kModelObjectType);
    ASSERT_TRUE(piece.has_value()) << "no furniture in sight";
    Click(*piece);
    ASSERT_TRUE(ChooseFromContextMenu(*piece, context_menu::kModify));
    wxPropertySheetDialog* attributes = frame->GetAttributeSheets()->GetSheet();
    ASSERT_NE(attributes, nullptr);
    auto* model = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    const gfx::Vector3 opening = model->GetPosition();
    const auto clickApply = [&] {
        attributes->Raise();
        DrainEvents();
        wxWindow* page = attributes->GetBookCtrl()->GetCurrentPage();
        wxWindow* apply = page != nullptr ? page->FindWindow(CObjectPage::kApplyId) : nullptr;
        ASSERT_NE(apply, nullptr) << "the object page is not in front";
        ClickOn(*apply);
        ReturnToTheView();
    };
    const auto expectAt = [&](const gfx::Vector3& at) {
        EXPECT_NEAR(model->GetPosition().x, at.x, 0.05f);
        EXPECT_NEAR(model->GetPosition().z, at.z, 0.05f);
    };
    ReturnToTheView();

    OnOptionSheet(
        [](CTreePropSheet& sheet) {
            ChoosePage(sheet, "一般");
            TypeInto(ControlOf<wxTextCtrl>(sheet, 1136), "150");
            TypeInto(ControlOf<wxTextCtrl>(sheet, 1137), "0");
            ClickOn(ControlOf<wxButton>(sheet, wxID_OK));
        },
        true);
    const gfx::Vector3 shifted = opening + gfx::Vector3{150.0f, 0.0f, 0.0f};
    expectAt(shifted);
    ASSERT_NO_FATAL_FAILURE(clickApply());
    expectAt(shifted);

    // Back before the apply and the shift: the page shows the old place.
    Key('z', wxMOD_CONTROL);
    Key('z', wxMOD_CONTROL);
    expectAt(opening);
    ASSERT_NO_FATAL_FAILURE(clickApply());
    expectAt(opening);
    EXPECT_EQ(Messages(), "");
}

// Closing a print preview, of the plan or of the 3D view, gives the plan its
// tools back at once, and the main window asks again before it closes a
// changed design.
TEST_F(ProgramStateProgramTest, ClosingEitherPrintPreviewReturnsToEditing) {
    // The program's start installs the preview window; the test's does not.
    InstallPrintDialogs();
    CH2DChild& plan = *frame->GetPlanFrame();
    auto* tools = dynamic_cast<wxToolBar*>(plan.FindWindow(CH2DChild::kWindowToolBar));
    ASSERT_NE(tools, nullptr);
    for (const int command : {cmd::kPreviewPlan, cmd::kPreview3D}) {
        SCOPED_TRACE(command);
        wxCommandEvent open(wxEVT_MENU, command);
        open.SetEventObject(frame);
        frame->ProcessWindowEvent(open);
        wxPreviewFrame* preview = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* found = dynamic_cast<wxPreviewFrame*>(window);
                    found != nullptr && found->IsShownOnScreen()) {
                    preview = found;
                }
            }
            return preview != nullptr;
        })) << Messages();
        wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
        ASSERT_NE(close, nullptr);
        ClickOn(*close);
        ASSERT_TRUE(WaitFor([&] {
            return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                [](wxWindow* w) { return dynamic_cast<wxPreviewFrame*>(w); });
        }));
        DrainEvents();
        EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
        plan.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(tools->GetToolEnabled(32778)) << "the wall tool is grey";
    }
    RemovePrintDialogs();
    EXPECT_EQ(Messages(), "");

    doc->SetDesignModified(1);
    answer = PromptAnswer::Cancel;
    EXPECT_FALSE(CloseTheProgram());
    EXPECT_EQ(Messages(), std::string(kSaveQuestion) + "\n");
}

}  // namespace
