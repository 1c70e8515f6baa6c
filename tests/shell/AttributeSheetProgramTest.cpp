// The object attribute sheet in the running program: opened with "修改" on a
// furnished room's armchair, edited on its pages, and taken back with Undo.

#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/fontpicker.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AttributeSheetSteps.h"
#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "foundation/TextFormat.h"
#include "library/ui/AttributeSheets.h"
#include "library/ui/EffectsPage.h"
#include "library/ui/LightPages.h"
#include "library/ui/MaterialsPage.h"
#include "library/ui/MultimediaPage.h"
#include "library/ui/ObjectPage.h"
#include "library/ui/ShadowPage.h"
#include "library/ui/Text3DPage.h"
#include "objects/LightObject.h"
#include "objects/LogFontFields.h"
#include "objects/Text3DObject.h"
#include "platform/desktop/LocalFileOpen.h"
#include "platform/gfx/TextureBmp.h"
#include "shell/dialogs/FontChoiceDlg.h"
#include "support/PictureStatistics.h"
#include "support/SolidBmp.h"
#include "view3d/ViewCommandRules.h"

namespace {

using namespace room_program;

class AttributeSheetProgramTest : public AttributeSheetSteps {
protected:
    // "修改" from the context menu of an object of the type that the view
    // shows and which takes; the object, or null after a failure that names
    // what.
    C3DObject* OpenSheetOfShown(int type, const std::function<bool(C3DObject&)>& which,
                                const std::string& what) {
        const std::optional<wxPoint> seen = FindOnScreen(type, which);
        if (!seen) {
            ADD_FAILURE() << "no " << what << " in sight";
            return nullptr;
        }
        Click(*seen);
        if (!ChooseFromContextMenu(*seen, context_menu::kModify)) {
            ADD_FAILURE() << "修改 is not offered";
            return nullptr;
        }
        return static_cast<C3DObject*>(Scene().Selected(type).front());
    }

    C3DObject* OpenArmchairSheet() {
        return OpenSheetOfShown(
            kModelObjectType,
            [](C3DObject& model) { return model.GetFilePath().ends_with("扶手椅.qvx"); },
            "armchair");
    }

    void Press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(&In<wxButton>(id));
        In<wxButton>(id).GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    void Tick(int id) {
        In<wxCheckBox>(id).SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(1);
        event.SetEventObject(&In<wxCheckBox>(id));
        In<wxCheckBox>(id).GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    // Keeps a picture of the sheet's page for whoever reads the run.
    void SheetPicture(const std::string& name) {
        Sheet()->Raise();
        DrainEvents();
        wxClientDC screen(Sheet());
        const wxSize size = Sheet()->GetClientSize();
        wxBitmap picture(size);
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
        memory.SelectObject(wxNullBitmap);
        const std::filesystem::path folder =
            std::filesystem::path(VELMORA_TEST_OUTPUT_DIR) / "room-editing";
        std::filesystem::create_directories(folder);
        picture.SaveFile(
            wxString::FromUTF8((folder / ("attribute-sheet-" + name + ".png")).string()),
            wxBITMAP_TYPE_PNG);
    }

    // Types into an edit of the sheet as the keyboard does, so the text
    // arrives with its change events.
    void Type(int id, const std::string& text) {
        wxTextCtrl& edit = In<wxTextCtrl>(id);
        edit.SetFocus();
        edit.SelectAll();
        edit.WriteText(wxString::FromUTF8(text));
        DrainEvents();
    }

    // The page's preview shows the picture of the material's texture: its
    // mean colour, whatever the preview's size.
    void ExpectPreviewOf(C3DObject& object, int material) {
        ASSERT_GE(material, 0);
        std::vector<uint8_t> file;
        ASSERT_TRUE(gfx::Succeeded(gfx::SaveTextureToBmp(object.GetTexture(material), &file)));
        image::CImage texture;
        ASSERT_TRUE(DecodePicture(file, texture));
        const std::array<double, 3> expected = MeanColour(texture);

        const wxImage shown =
            In<wxStaticBitmap>(CMaterialsPage::kPreviewId).GetBitmap().ConvertToImage();
        ASSERT_TRUE(shown.IsOk());
        std::array<double, 3> mean{};
        const unsigned char* rgb = shown.GetData();
        const int pixels = shown.GetWidth() * shown.GetHeight();
        for (int i = 0; i < pixels * 3; ++i) {
            mean[static_cast<std::size_t>(i % 3)] += rgb[i];
        }
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(mean[c] / pixels, expected[c], 6.0) << "channel " << c;
        }
    }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    // An object added with the 3D view's command, its sheet opened with
    // "修改".
    template <class Object>
    Object* OpenNewObjectSheet(int command, int objectType) {
        wxCommandEvent add(wxEVT_MENU, command);
        view->GetEventHandler()->ProcessEvent(add);
        DrainEvents();
        auto* object = static_cast<Object*>(Scene().Objects(objectType).back());
        Scene().ClearSelection();
        Scene().SelectObject(objectType, object);
        wxCommandEvent modify(wxEVT_MENU, context_menu::kModify);
        view->GetEventHandler()->ProcessEvent(modify);
        DrainEvents();
        return object;
    }

    CLightObject* OpenNewLightSheet() {
        return OpenNewObjectSheet<CLightObject>(view_commands::kAddLight, kLightObjectType);
    }

    CText3DObject* OpenNewTextSheet() {
        return OpenNewObjectSheet<CText3DObject>(view_commands::kAddText3D, kText3DObjectType);
    }

    // Digits typed into an edit of the sheet as a person types them: a
    // click into it, everything selected, the keys.
    void TypeKeys(int id, const char* text) {
        ClickIn(id, 0.5, 0.5);
        Key('A', wxMOD_CONTROL);
        wxUIActionSimulator().Text(text);
        DrainEvents();
    }

    // A spin button's arrows: "+" at the top of a standing one, at the
    // right of a lying one; "-" at the other end.
    void ClickSpin(int spinId, int direction) {
        const wxSize size = In<wxWindow>(spinId).GetSize();
        const double end = direction > 0 ? 0.8 : 0.2;
        if (size.x > size.y) {
            ClickIn(spinId, end, 0.5);
        } else {
            ClickIn(spinId, 0.5, 1.0 - end);
        }
    }

    double NumberIn(int id) { return std::stod(In<wxTextCtrl>(id).GetValue().utf8_string()); }

    // "修改" from the context menu of a wall the view shows, by its name.
    C3DObject* OpenWallSheet(const std::string& name) {
        return OpenSheetOfShown(
            kWallObjectType, [&name](C3DObject& wall) { return wall.GetName() == name; }, name);
    }

    // Ctrl+Z or Ctrl+Y pressed in the main window, as often as it takes the
    // material to this texture; false when it never does.
    bool UndoOrRedoTo(int key, const C3DObject& object, int material, const gfx::Texture* texture) {
        EXPECT_NO_FATAL_FAILURE(TurnToTheView());
        for (int press = 0; press < 4 && object.GetTexture(material) != texture; ++press) {
            Key(key, wxMOD_CONTROL);
        }
        return object.GetTexture(material) == texture;
    }

    // Ctrl+S in the main window; the file as it was stored.
    std::string SaveWithKeys() {
        EXPECT_NO_FATAL_FAILURE(TurnToTheView());
        Key('s', wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
        return ReadFile(design);
    }

    std::string FileNameOf(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }

    // A spin of an edit the sheet shows, clicked up twice and down twice
    // from its value: each click moves the value one step, or leaves it at
    // a limit, where the design stays unmodified and history empty.
    struct SpinCase {
        const char* page;
        int editId;
        int spinId;
        double step;
        double lowest;
        double highest;
    };

    void ExpectEachClickOneStep(const SpinCase& spin) {
        SCOPED_TRACE(spin.page);
        ASSERT_TRUE(ShowPage(spin.page));
        double expected = NumberIn(spin.editId);
        for (const int direction : {1, 1, -1, -1}) {
            doc->ClearHistoryList(0);
            doc->SetDesignModified(0);
            const double before = expected;
            expected = std::clamp(before + direction * spin.step, spin.lowest, spin.highest);
            ClickSpin(spin.spinId, direction);
            EXPECT_NEAR(NumberIn(spin.editId), expected, 1e-6) << "after " << direction;
            if (expected == before) {
                EXPECT_TRUE(doc->IsUndoEmpty()) << "after " << direction;
                EXPECT_EQ(doc->GetDesignModified(), 0) << "after " << direction;
            }
        }
    }

    C3DObject* OpenWallSheet() { return OpenSheetOfShown(kWallObjectType, {}, "wall"); }

    // A check box of the sheet clicked until it shows the state asked for.
    void ClickBoxTo(int id, bool ticked) {
        if (In<wxCheckBox>(id).GetValue() != ticked) {
            ClickIn(id, 0.1, 0.5);
        }
        ASSERT_EQ(In<wxCheckBox>(id).GetValue(), ticked) << id;
    }

    // One size grown by spin clicks, "等比例" ticked or not while it grows
    // and when "還原" is clicked; with "立即套用" off, "套用" follows.
    struct RestoreCase {
        const char* size;
        int editId;
        bool proportionalWhileGrowing;
        bool proportionalAtRestore;
        bool applyAtOnce;
    };

    // After each case the object has the sizes its sheet opened with again,
    // exactly, and the page shows them. The spins join into one undo step
    // and "還原" makes one of its own: Ctrl+Z in the main window gives back
    // the grown sizes, Ctrl+Y the restored ones.
    void ExpectRestoreGivesBackTheStoredSizes(C3DObject& object) {
        ASSERT_TRUE(ShowPage("物件"));
        const std::array<float, 3> stored = object.GetRealSize();
        constexpr int kWidth = CObjectPage::kWidthId;
        constexpr int kDepth = CObjectPage::kDepthId;
        constexpr int kHeight = CObjectPage::kHeightId;
        const std::array<RestoreCase, 10> cases = {{
            {"寬", kWidth, false, false, true},
            {"深", kDepth, false, false, true},
            {"高", kHeight, false, false, true},
            {"寬", kWidth, false, true, true},
            {"深", kDepth, false, true, true},
            {"高", kHeight, false, true, true},
            {"寬", kWidth, true, true, true},
            {"深", kDepth, true, true, true},
            {"高", kHeight, true, true, true},
            {"高", kHeight, false, true, false},
        }};
        for (const RestoreCase& c : cases) {
            SCOPED_TRACE(std::string(c.size) + (c.proportionalWhileGrowing ? " 等比例" : "") +
                         (c.proportionalAtRestore ? " 還原 等比例" : " 還原") +
                         (c.applyAtOnce ? "" : " 套用"));
            ASSERT_NO_FATAL_FAILURE(
                ClickBoxTo(CObjectPage::kProportionalId, c.proportionalWhileGrowing));
            for (int click = 0; click < 3; ++click) {
                ClickSpin(c.editId + CObjectPage::kSpinOffset, 1);
            }
            ASSERT_NE(object.GetRealSize(), stored) << "the clicks changed nothing";

            ASSERT_NO_FATAL_FAILURE(
                ClickBoxTo(CObjectPage::kProportionalId, c.proportionalAtRestore));
            ASSERT_NO_FATAL_FAILURE(ClickBoxTo(CObjectPage::kApplyAtOnceId, c.applyAtOnce));
            const std::array<float, 3> grown = object.GetRealSize();
            ClickIn(CObjectPage::kRestoreId, 0.5, 0.5);
            if (!c.applyAtOnce) {
                ClickIn(CObjectPage::kApplyId, 0.5, 0.5);
            }
            EXPECT_EQ(object.GetRealSize(), stored);
            for (const auto& [id, axis] :
                 {std::pair{kWidth, 0}, std::pair{kDepth, 1}, std::pair{kHeight, 2}}) {
                EXPECT_EQ(In<wxTextCtrl>(id).GetValue().utf8_string(),
                          FormatString("%.1f", stored[static_cast<std::size_t>(axis)]))
                    << id;
            }
            ASSERT_NO_FATAL_FAILURE(TurnToTheView());
            for (const auto& [key, size] : {std::pair{'z', grown}, std::pair{'y', stored}}) {
                Key(key, wxMOD_CONTROL);
                EXPECT_EQ(object.GetRealSize(), size) << "Ctrl+" << key;
                EXPECT_EQ(In<wxTextCtrl>(kHeight).GetValue().utf8_string(),
                          FormatString("%.1f", size[2]))
                    << "Ctrl+" << key;
            }
            ASSERT_NO_FATAL_FAILURE(ClickBoxTo(CObjectPage::kApplyAtOnceId, true));
        }
        EXPECT_TRUE(messages.empty()) << Messages();
    }

    // The design saved and opened again holds the object at these sizes.
    void ExpectSavedAndReopenedAt(int type, std::size_t index, const std::array<float, 3>& size) {
        Command(cmd::kFileSave);
        ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; })) << Messages();
        const std::size_t models = Count(kModelObjectType);
        frame->Destroy();
        frame = nullptr;
        DrainEvents();
        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models));
        ASSERT_LT(index, Count(type));
        EXPECT_EQ(static_cast<C3DObject*>(Scene().Objects(type)[index])->GetRealSize(), size);
    }

    // 編輯 > 3D-新增光源: the light added, or null after a failure.
    CLightObject* AddLightWithTheMenu() {
        const std::size_t lights = Count(kLightObjectType);
        Menu('e', 'l');
        if (Count(kLightObjectType) != lights + 1) {
            ADD_FAILURE() << "no light added\n" << Messages();
            return nullptr;
        }
        return static_cast<CLightObject*>(Scene().Objects(kLightObjectType).back());
    }

    // A light added, then "修改" from the context menu of the light where
    // the view shows it.
    CLightObject* AddLightAndOpenItsSheet() {
        CLightObject* light = AddLightWithTheMenu();
        if (light == nullptr ||
            OpenSheetOfShown(
                kLightObjectType, [light](C3DObject& hit) { return &hit == light; },
                "added light") == nullptr) {
            return nullptr;
        }
        return light;
    }

    // The three colours of a light as its record in the design file holds
    // them: diffuse, specular, ambient, each red, green, blue and alpha.
    static std::string ColourBytes(const gfx::Light& light) {
        static_assert(std::endian::native == std::endian::little);
        std::string bytes;
        for (const gfx::ColorValue& colour : {light.diffuse, light.specular, light.ambient}) {
            for (const float value : {colour.r, colour.g, colour.b, colour.a}) {
                char word[sizeof(float)];
                std::memcpy(word, &value, sizeof(float));
                bytes.append(word, sizeof(float));
            }
        }
        return bytes;
    }

    // The device the view draws with has the light's colours.
    void ExpectTheViewLitBy(const CLightObject& light) {
        gfx::Light shining;
        ASSERT_EQ(view->GetEngine().GetDevice()->GetLight(static_cast<uint32_t>(light.GetNumber()),
                                                          &shining),
                  gfx::kOk);
        EXPECT_EQ(ColourBytes(shining), ColourBytes(light.GetLight()));
    }

    // The light's three colours are red, green and blue in whole steps of
    // 1/255, as the colour page shows them.
    static void ExpectColours(const gfx::Light& light, const std::array<int, 3>& rgb) {
        for (const gfx::ColorValue& colour : {light.ambient, light.diffuse, light.specular}) {
            EXPECT_NEAR(colour.r, rgb[0] / 255.0f, 1e-6f);
            EXPECT_NEAR(colour.g, rgb[1] / 255.0f, 1e-6f);
            EXPECT_NEAR(colour.b, rgb[2] / 255.0f, 1e-6f);
        }
    }

    int ShownComponent(int editId) {
        return std::stoi(In<wxTextCtrl>(editId).GetValue().utf8_string());
    }

    void ExpectTheColourPageFollowsUndoAndRedo(bool redo) {
        using Page = CLightColourPage;
        CLightObject* light = AddLightAndOpenItsSheet();
        ASSERT_NE(light, nullptr);
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(ShowPage("顏色"));
        const gfx::Light opened = light->GetLight();
        const int openedRed = ShownComponent(Page::kRedEditId);
        // A grey light: "同步" moves green and blue with red.
        ASSERT_EQ(ShownComponent(Page::kGreenEditId), openedRed);
        TypeKeys(Page::kRedEditId, "40");
        Key(WXK_RETURN);
        ExpectColours(light->GetLight(), {40, 40, 40});
        const gfx::Light applied = light->GetLight();

        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        Key('z', wxMOD_CONTROL);
        ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(opened));
        ExpectTheViewLitBy(*light);
        if (redo) {
            Key('y', wxMOD_CONTROL);
            ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(applied));
            ExpectTheViewLitBy(*light);
        }
        const int shown = redo ? 40 : openedRed;
        EXPECT_EQ(ShownComponent(Page::kRedEditId), shown);
        EXPECT_EQ(ShownComponent(Page::kBlueEditId), shown);
        EXPECT_EQ(In<wxSlider>(Page::kRedSliderId).GetValue(), shown);

        ClickSpin(Page::kConstantSpinId, 1);
        EXPECT_NEAR(light->GetLight().attenuation0, opened.attenuation0 + 0.1f, 1e-5f);
        ExpectColours(light->GetLight(), {shown, shown, shown});
        const std::string stored = SaveWithKeys();
        EXPECT_NE(stored.find(ColourBytes(light->GetLight())), std::string::npos);
        EXPECT_EQ(stored.find(ColourBytes(redo ? opened : applied)), std::string::npos);
        EXPECT_TRUE(messages.empty()) << Messages();
    }

    static std::size_t IndexOf(CDesignScene& scene, int type, const C3DObject* object) {
        const std::vector<CDesignObject*>& objects = scene.Objects(type);
        return static_cast<std::size_t>(std::find(objects.begin(), objects.end(), object) -
                                        objects.begin());
    }
};

TEST_F(AttributeSheetProgramTest, AProportionalWidthAndANewTextureApplyAndUndoTakesBothBack) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->GetTitle().utf8_string(), "修改");
    EXPECT_EQ(Sheet()->FindWindow(wxID_CLOSE)->GetLabel().utf8_string(), "關閉");
    EXPECT_EQ(frame->GetAttributeSheets()->GetObject(), chair);
    const std::array<float, 3> size = chair->GetRealSize();
    EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kWidthId).GetValue().utf8_string(),
              FormatString("%.1f", size[0]));

    SheetPicture("object");
    Tick(CObjectPage::kProportionalId);
    In<wxTextCtrl>(CObjectPage::kWidthId).ChangeValue(FormatString("%.1f", size[0] * 1.5f));
    Press(CObjectPage::kApplyId);
    EXPECT_NEAR(chair->GetRealSize()[0], size[0] * 1.5f, 0.05f);
    EXPECT_NEAR(chair->GetRealSize()[1], size[1] * 1.5f, 0.05f);
    EXPECT_NEAR(chair->GetRealSize()[2], size[2] * 1.5f, 0.05f);
    EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kHeightId).GetValue().utf8_string(),
              FormatString("%.1f", size[2] * 1.5f));

    Sheet()->GetBookCtrl()->SetSelection(1);
    DrainEvents();
    const std::filesystem::path picture = user.Path() / "布紋.bmp";
    WriteSolidBmp(picture, 16, 16);
    CScopedPromptHandlers files(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&picture](const FileNameRequest&) { return std::optional<std::string>(picture); });
    const std::vector<std::string> libraryNames = chair->GetTextureNames();
    Press(CMaterialsPage::kExternalId);
    int changed = -1;
    for (int i = 0; i < chair->GetMaterialCount(); ++i) {
        if (chair->GetTextureNames()[i] != libraryNames[i]) {
            changed = i;
        }
    }
    ASSERT_GE(changed, 0) << Messages();
    EXPECT_EQ(chair->GetTextureNames()[changed], picture.string());
    Step("textured");
    SheetPicture("materials");

    // A double click on the preview hands the texture to the image editor.
    std::vector<std::string> opened;
    desktop::SetLocalFileLauncher([&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
    wxWindow& preview = *Sheet()->FindWindow(CMaterialsPage::kPreviewId);
    doubleClick.SetEventObject(&preview);
    preview.GetEventHandler()->ProcessEvent(doubleClick);
    desktop::SetLocalFileLauncher({});
    ASSERT_EQ(opened.size(), 1u);
    // Written in this run's own output folder, which no other running copy shares.
    const std::filesystem::path previewFile(opened[0]);
    EXPECT_EQ(previewFile.filename(), "tmpbmp.bmp");
    EXPECT_EQ(previewFile.parent_path().parent_path(), user.Path() / "cache/velmora");
    EXPECT_TRUE(previewFile.parent_path().filename().string().starts_with("output-"))
        << previewFile;
    EXPECT_EQ(ReadFile(opened[0]).substr(0, 2), "BM");

    Command(cmd::kUndo);
    EXPECT_EQ(chair->GetTextureNames(), libraryNames);
    EXPECT_NEAR(chair->GetRealSize()[0], size[0] * 1.5f, 0.05f);
    Command(cmd::kUndo);
    EXPECT_FLOAT_EQ(chair->GetRealSize()[0], size[0]);
    EXPECT_FLOAT_EQ(chair->GetRealSize()[2], size[2]);
    // The open page shows the object as undo left it.
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kWidthId).GetValue().utf8_string(),
              FormatString("%.1f", size[0]));
    Step("undone");
}

// "還原" on the object page gives the armchair (100 x 60 x 80) back the
// sizes its sheet opened with, exactly, whichever size its spins grew and
// whatever "等比例" shows; undo and redo step over it and the saved design
// keeps them. Clicked through the display server.
TEST_F(AttributeSheetProgramTest, RestoreGivesTheArmchairBackItsStoredSizesExactly) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    const std::array<float, 3> stored = chair->GetRealSize();
    ASSERT_EQ(stored, (std::array<float, 3>{100.0f, 60.0f, 80.0f}));
    ASSERT_NO_FATAL_FAILURE(ExpectRestoreGivesBackTheStoredSizes(*chair));
    ExpectSavedAndReopenedAt(kModelObjectType, IndexOf(Scene(), kModelObjectType, chair), stored);
}

// The same for a wall of the room.
TEST_F(AttributeSheetProgramTest, RestoreGivesAWallBackItsStoredSizesExactly) {
    C3DObject* wall = OpenWallSheet();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    const std::array<float, 3> stored = wall->GetRealSize();
    ASSERT_NO_FATAL_FAILURE(ExpectRestoreGivesBackTheStoredSizes(*wall));
    ExpectSavedAndReopenedAt(kWallObjectType, IndexOf(Scene(), kWallObjectType, wall), stored);
}

// The materials page lists the armchair's materials by the textures they
// are drawn with and previews each with its picture.
TEST_F(AttributeSheetProgramTest, TheMaterialsPageNamesTheArmchairsFinishesAndShowsThem) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    wxListBox& list = In<wxListBox>(CMaterialsPage::kListId);
    std::vector<std::string> rows;
    for (unsigned row = 0; row < list.GetCount(); ++row) {
        rows.push_back(list.GetString(row).utf8_string());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"布料.qvp", "胡桃木.qvp"}));

    // As opened, on the material of the face picked, then each row chosen.
    ExpectPreviewOf(*chair, list.GetSelection());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        SCOPED_TRACE(rows[static_cast<std::size_t>(row)]);
        list.SetSelection(row);
        wxCommandEvent select(wxEVT_LISTBOX, CMaterialsPage::kListId);
        select.SetInt(row);
        select.SetEventObject(&list);
        list.GetEventHandler()->ProcessEvent(select);
        DrainEvents();
        ExpectPreviewOf(*chair, row);
    }
    SheetPicture("finishes");
}

// With the materials page open, a click on a face of its object in the 3D
// view shows that face's material on the page.
TEST_F(AttributeSheetProgramTest, TheMaterialsPageFollowsTheFaceClickedInTheView) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    wxListBox& list = In<wxListBox>(CMaterialsPage::kListId);
    ASSERT_EQ(list.GetCount(), 2u);

    // Where the view shows each material of the chair, the sheet aside.
    const wxRect sheet = Sheet()->GetScreenRect();
    std::map<int, std::vector<wxPoint>> pointsOfMaterial;
    for (const wxPoint& point : PointsShowing(chair)) {
        if (sheet.Contains(OnScreen(point)) ||
            view->PickObjectNoSelect(point.x, point.y) != chair) {
            continue;
        }
        const int face = view->GetPicked().face;
        if (face >= 0) {
            pointsOfMaterial[static_cast<int>(chair->GetFaceMaterial(static_cast<uint32_t>(face)))]
                .push_back(point);
        }
    }
    view->RepaintNow();
    ASSERT_EQ(pointsOfMaterial.size(), 2u);

    const int opened = list.GetSelection();
    for (const int material : {1 - opened, opened}) {
        SCOPED_TRACE(material);
        const std::vector<wxPoint>& points = pointsOfMaterial[material];
        Click(points[points.size() / 2]);
        EXPECT_EQ(list.GetSelection(), material);
        ExpectPreviewOf(*chair, material);
    }
}

TEST_F(AttributeSheetProgramTest, TheSheetClosesWhenItsObjectGoesAndANewDesignClosesIt) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    wxButton& apply = In<wxButton>(CObjectPage::kApplyId);
    Scene().ClearSelection();
    Scene().SelectObject(kModelObjectType, chair);
    Scene().DeleteSelectedObjects(true, true, kModelObjectType);
    EXPECT_EQ(Sheet(), nullptr);
    // The deleted chair is freed once nothing can bring it back; a click on
    // the closing sheet reaches nothing.
    doc->ClearHistoryList(0);
    wxCommandEvent click(wxEVT_BUTTON, CObjectPage::kApplyId);
    click.SetEventObject(&apply);
    apply.GetEventHandler()->ProcessEvent(click);
    DrainEvents();

    const std::optional<wxPoint> model = FindOnScreen(kModelObjectType);
    ASSERT_TRUE(model.has_value());
    Click(*model);
    ASSERT_TRUE(ChooseFromContextMenu(*model, context_menu::kModify));
    ASSERT_NE(Sheet(), nullptr);
    frame->GetCommands().CloseDesign();
    EXPECT_EQ(Sheet(), nullptr);
}

TEST_F(AttributeSheetProgramTest, EachSpinClickOnTheArmchairsPagesMovesItsValueOneStep) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    constexpr double kNoLimit = 1e9;
    const std::array<SpinCase, 4> cases = {{
        {"物件", CObjectPage::kWidthId, CObjectPage::kWidthId + CObjectPage::kSpinOffset, 1.0,
         -kNoLimit, kNoLimit},
        {"材質及貼圖", CMaterialsPage::kTransparencyId, CMaterialsPage::kTransparencySpinId, 0.01,
         0.0, 1.0},
        {"特效", CEffectsPage::kTransparencyId, CEffectsPage::kTransparencySpinId, 0.01, 0.0, 1.0},
        {"陰影設定", CShadowPage::kDepthId, CShadowPage::kDepthSpinId, 0.01, 0.0, 1.0},
    }};
    const float width = chair->GetRealSize()[0];
    for (const SpinCase& spin : cases) {
        ExpectEachClickOneStep(spin);
    }
    EXPECT_NEAR(chair->GetRealSize()[0], width, 0.05f);
}

// A light added with the 3D view's command opens its own sheet with "修改"
// and becomes a directional light from its type box.
TEST_F(AttributeSheetProgramTest, ALightBecomesDirectionalOnItsLightPage) {
    const std::size_t lights = Count(kLightObjectType);
    const auto send = [this](int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        view->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    };
    send(view_commands::kAddLight);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    auto* light = static_cast<CLightObject*>(Scene().Objects(kLightObjectType).back());
    Scene().ClearSelection();
    Scene().SelectObject(kLightObjectType, light);
    send(context_menu::kModify);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->GetTitle().utf8_string(), "光源參數設定");
    ASSERT_EQ(Sheet()->GetBookCtrl()->GetPageCount(), 2U);

    auto& type = In<wxChoice>(CLightPage::kTypeId);
    type.SetSelection(2);
    EXPECT_EQ(type.GetStringSelection().utf8_string(), "平行光源");
    wxCommandEvent chosen(wxEVT_CHOICE, CLightPage::kTypeId);
    chosen.SetInt(2);
    chosen.SetEventObject(&type);
    type.GetEventHandler()->ProcessEvent(chosen);
    DrainEvents();
    EXPECT_EQ(light->GetLightType(), static_cast<int>(gfx::LightType::Directional));
    EXPECT_FALSE(In<wxWindow>(CLightPage::kRangeId).IsEnabled());
    EXPECT_TRUE(In<wxWindow>(CLightPage::kHeadingId).IsEnabled());
    EXPECT_NE(doc->GetDesignModified(), 0);
}

TEST_F(AttributeSheetProgramTest, EachSpinClickOnALightsPagesMovesItsValueOneStep) {
    CLightObject* light = OpenNewLightSheet();
    ASSERT_NE(Sheet(), nullptr);
    constexpr double kNoLimit = 1e9;
    const float x = light->GetPosition().x;
    ExpectEachClickOneStep({"光源", CLightPage::kXId, CLightPage::kXId + CLightPage::kSpinOffset,
                            1.0, -kNoLimit, kNoLimit});
    ExpectEachClickOneStep({"顏色", CLightColourPage::kConstantId,
                            CLightColourPage::kConstantSpinId, 1.0, -kNoLimit, kNoLimit});
    // The page shows and applies a tenth.
    EXPECT_NEAR(light->GetPosition().x, x, 0.05f);
}

// The text page rebuilds the text's mesh, which gives it a new size; the
// object page's next apply keeps that size instead of forcing the old one.
// The text is typed and the buttons clicked through the display server.
TEST_F(AttributeSheetProgramTest, TheObjectPageKeepsTheSizeANewTextOrFontGaveTheText) {
    int fontDialogs = 0;
    CScopedDialogRunner<FontChoice> font([&fontDialogs](FontChoice& choice) {
        ++fontDialogs;
        choice.font.height = LogFontHeightOfPoints(60.0);
        return true;
    });
    const auto typeNewText = [this](const CText3DObject& text) {
        TypeKeys(CText3DPage::kTextId, "wider text 123");
        ClickIn(CText3DPage::kApplyId, 0.5, 0.5);
        EXPECT_EQ(text.GetText(), "wider text 123");
    };
    const auto chooseFont = [this, &fontDialogs](const CText3DObject&) {
        ClickIn(CText3DPage::kFontId, 0.5, 0.5);
        EXPECT_EQ(fontDialogs, 1);
    };
    for (const auto& [name, change] :
         {std::pair<const char*, std::function<void(const CText3DObject&)>>{"套用", typeNewText},
          {"設定字型", chooseFont}}) {
        SCOPED_TRACE(name);
        auto* text = OpenNewTextSheet();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(ShowPage("物件"));
        ASSERT_TRUE(ShowPage("文字設定"));
        const std::array<float, 3> before = text->GetRealSize();

        change(*text);
        const std::array<float, 3> rebuilt = text->GetRealSize();
        EXPECT_GT(std::abs(rebuilt[0] - before[0]) + std::abs(rebuilt[2] - before[2]), 1.0f)
            << text->GetText();
        ASSERT_TRUE(ShowPage("物件"));
        EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kWidthId).GetValue().utf8_string(),
                  FormatString("%.1f", rebuilt[0]));
        EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kHeightId).GetValue().utf8_string(),
                  FormatString("%.1f", rebuilt[2]));
        ClickIn(CObjectPage::kApplyId, 0.5, 0.5);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(text->GetRealSize()[axis], rebuilt[axis], 0.05f) << "axis " << axis;
        }
    }
}

// Enter in a field of either light page applies the page, "立即套用" off,
// and leaves the sheet open.
TEST_F(AttributeSheetProgramTest, EnterInALightPagesFieldAppliesThePage) {
    CLightObject* light = OpenNewLightSheet();
    ASSERT_NE(Sheet(), nullptr);
    const gfx::Light& values = light->GetLight();
    const auto redOfCheckedColours = [this, &values] {
        std::vector<float> reds;
        for (const auto& [box, colour] :
             {std::pair{CLightColourPage::kAmbientBoxId, &values.ambient},
              {CLightColourPage::kDiffuseBoxId, &values.diffuse},
              {CLightColourPage::kSpecularBoxId, &values.specular}}) {
            if (In<wxCheckBox>(box).GetValue()) {
                reds.push_back(colour->r);
            }
        }
        return reds;
    };
    struct Case {
        const char* page;
        int applyAtOnceId;
        int editId;
        const char* typed;
        std::function<void()> expectApplied;
    };
    const std::array<Case, 3> cases = {{
        {"光源", CLightPage::kApplyAtOnceId, CLightPage::kXId, "123",
         [light] { EXPECT_NEAR(light->GetPosition().x, 123.0f, 1e-3f); }},
        {"顏色", CLightColourPage::kApplyAtOnceId, CLightColourPage::kRedEditId, "40",
         [&redOfCheckedColours] {
             const std::vector<float> reds = redOfCheckedColours();
             EXPECT_FALSE(reds.empty());
             for (const float red : reds) {
                 EXPECT_NEAR(red, 40.0f / 255.0f, 1e-4f);
             }
         }},
        {"顏色", CLightColourPage::kApplyAtOnceId, CLightColourPage::kConstantId, "5",
         [&values] { EXPECT_NEAR(values.attenuation0, 0.5f, 1e-5f); }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editId);
        ASSERT_TRUE(ShowPage(c.page));
        if (In<wxCheckBox>(c.applyAtOnceId).GetValue()) {
            ClickIn(c.applyAtOnceId, 0.1, 0.5);
        }
        ASSERT_FALSE(In<wxCheckBox>(c.applyAtOnceId).GetValue());
        ASSERT_TRUE(In<wxWindow>(c.editId).IsEnabled());
        doc->SetDesignModified(0);
        TypeKeys(c.editId, c.typed);
        ASSERT_EQ(doc->GetDesignModified(), 0) << "applied before Enter";
        Key(WXK_RETURN);
        ASSERT_NE(Sheet(), nullptr);
        EXPECT_EQ(wxWindow::FindFocus(), &In<wxWindow>(c.editId));
        c.expectApplied();
        EXPECT_NE(doc->GetDesignModified(), 0);
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// A red typed on a new light's colour page, Enter, then Ctrl+Z (and Ctrl+Y)
// in the main window: the page shows the colours the light holds, and a
// click on an attenuation spin and Ctrl+S store those, not the undone ones.
// Each case in a program of its own: the page's edits of one light join
// into one undo step, and a second new light would stand where the first
// does.
TEST_F(AttributeSheetProgramTest, TheColourPageShowsTheColoursUndoLeavesAndStoresThem) {
    ExpectTheColourPageFollowsUndoAndRedo(false);
}

TEST_F(AttributeSheetProgramTest, TheColourPageShowsTheColoursRedoLeavesAndStoresThem) {
    ExpectTheColourPageFollowsUndoAndRedo(true);
}

// A new light's light page makes it a directional light, which takes its
// ambient and specular colours away; Ctrl+Z and Ctrl+Y in the main window,
// then "套用" on the colour page: the page checks the one colour the light
// keeps, and the light and Ctrl+S keep the others dark.
TEST_F(AttributeSheetProgramTest, TheColourPageTakesWhatARedoneDirectionalSwitchLeaves) {
    using Page = CLightColourPage;
    CLightObject* light = AddLightAndOpenItsSheet();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("顏色"));
    const int grey = ShownComponent(Page::kRedEditId);
    ASSERT_TRUE(In<wxCheckBox>(Page::kAmbientBoxId).GetValue());
    const gfx::Light opened = light->GetLight();

    // "平行光源", the last row of "類型 :", from the list the box opens.
    ASSERT_TRUE(ShowPage("光源"));
    ClickIn(CLightPage::kTypeId, 0.5, 0.5);
    Key(WXK_END);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return In<wxChoice>(CLightPage::kTypeId).GetSelection() == 2; }));
    ASSERT_EQ(light->GetLightType(), static_cast<int>(gfx::LightType::Directional));
    const gfx::Light directional = light->GetLight();
    ASSERT_EQ(directional.ambient.r, 0.0f);

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(opened));
    ExpectTheViewLitBy(*light);
    Key('y', wxMOD_CONTROL);
    ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(directional));
    ExpectTheViewLitBy(*light);

    ASSERT_TRUE(ShowPage("顏色"));
    EXPECT_FALSE(In<wxCheckBox>(Page::kAmbientBoxId).GetValue());
    EXPECT_TRUE(In<wxCheckBox>(Page::kDiffuseBoxId).GetValue());
    EXPECT_FALSE(In<wxCheckBox>(Page::kSpecularBoxId).GetValue());
    EXPECT_EQ(ShownComponent(Page::kRedEditId), grey);
    EXPECT_FALSE(In<wxWindow>(Page::kConstantId).IsEnabled());

    ClickIn(Page::kApplyId, 0.5, 0.5);
    EXPECT_EQ(ColourBytes(light->GetLight()).substr(16), ColourBytes(directional).substr(16))
        << "specular and ambient";
    EXPECT_NEAR(light->GetLight().diffuse.r, grey / 255.0f, 1e-6f);
    const std::string stored = SaveWithKeys();
    EXPECT_NE(stored.find(ColourBytes(light->GetLight())), std::string::npos);
    EXPECT_TRUE(messages.empty()) << Messages();
}

// With "立即套用" and "同步" off, a red and a linear attenuation typed on the
// colour page stay through Ctrl+Z of the colour applied before; green and
// blue show the light's again, and "套用" stores the typed values with
// them.
TEST_F(AttributeSheetProgramTest, ValuesTypedOnTheColourPageSurviveAnUndoUntilItApplies) {
    using Page = CLightColourPage;
    CLightObject* light = AddLightAndOpenItsSheet();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("顏色"));
    const gfx::Light opened = light->GetLight();
    const int openedGreen = ShownComponent(Page::kGreenEditId);
    TypeKeys(Page::kRedEditId, "40");
    Key(WXK_RETURN);
    ExpectColours(light->GetLight(), {40, 40, 40});
    const gfx::Light applied = light->GetLight();

    ASSERT_NO_FATAL_FAILURE(ClickBoxTo(Page::kApplyAtOnceId, false));
    ASSERT_NO_FATAL_FAILURE(ClickBoxTo(Page::kSyncId, false));
    TypeKeys(Page::kRedEditId, "200");
    TypeKeys(Page::kLinearId, "7");
    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(applied)) << "applied before 套用";
    ASSERT_EQ(light->GetLight().attenuation1, opened.attenuation1);

    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(ColourBytes(light->GetLight()), ColourBytes(opened));
    EXPECT_EQ(ShownComponent(Page::kRedEditId), 200);
    EXPECT_EQ(ShownComponent(Page::kGreenEditId), openedGreen);
    EXPECT_EQ(ShownComponent(Page::kBlueEditId), openedGreen);
    EXPECT_EQ(In<wxTextCtrl>(Page::kLinearId).GetValue().utf8_string(), "7");

    ClickIn(Page::kApplyId, 0.5, 0.5);
    ExpectColours(light->GetLight(), {200, openedGreen, openedGreen});
    EXPECT_NEAR(light->GetLight().attenuation1, 0.007f, 1e-7f);
    EXPECT_EQ(light->GetLight().attenuation0, opened.attenuation0);
    const std::string stored = SaveWithKeys();
    EXPECT_NE(stored.find(ColourBytes(light->GetLight())), std::string::npos);
    EXPECT_TRUE(messages.empty()) << Messages();
}

TEST_F(AttributeSheetProgramTest, ALinkTypedOnTheMultimediaPageSurvivesClosingTheSheet) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("多媒體項目"));
    doc->SetDesignModified(0);
    const std::string link = "Z:\\展示\\扶手椅.htm";
    Type(CMultimediaPage::kWebLinkId, link);
    ASSERT_EQ(chair->GetWebLink(), "") << "taken before the sheet closed";

    // Closed with its button, "套用" never pressed.
    wxButton& close = *dynamic_cast<wxButton*>(Sheet()->FindWindow(wxID_CLOSE));
    wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
    click.SetEventObject(&close);
    close.GetEventHandler()->ProcessEvent(click);
    DrainEvents();
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(chair->GetWebLink(), link);
    EXPECT_NE(doc->GetDesignModified(), 0);

    ASSERT_EQ(OpenArmchairSheet(), chair);
    ASSERT_TRUE(ShowPage("多媒體項目"));
    EXPECT_EQ(In<wxTextCtrl>(CMultimediaPage::kWebLinkId).GetValue().utf8_string(), link);
    // Kept as one step Undo takes back; the page shows the link undone, and
    // closing the sheet does not bring it back.
    Command(cmd::kUndo);
    EXPECT_EQ(chair->GetWebLink(), "");
    EXPECT_EQ(In<wxTextCtrl>(CMultimediaPage::kWebLinkId).GetValue().utf8_string(), "");
    ClickIn(wxID_CLOSE, 0.5, 0.5);
    ASSERT_EQ(Sheet(), nullptr);
    EXPECT_EQ(chair->GetWebLink(), "");
}

// A link typed on a 3D text's multimedia page, "套用" not pressed, stays on
// the page through each change that shows the text's new size on the
// object page (a new text, a new font, undo), and is stored as the sheet
// closes. Typed and clicked through the display server.
TEST_F(AttributeSheetProgramTest, ALinkTypedOnTheTextsSheetSurvivesItsChangesAndIsStoredOnClosing) {
    int fontDialogs = 0;
    CScopedDialogRunner<FontChoice> font([&fontDialogs](FontChoice& choice) {
        ++fontDialogs;
        choice.font.height = LogFontHeightOfPoints(60.0);
        return true;
    });
    const auto typeText = [this](const char* words) {
        ASSERT_TRUE(ShowPage("文字設定"));
        TypeKeys(CText3DPage::kTextId, words);
        ClickIn(CText3DPage::kApplyId, 0.5, 0.5);
    };
    struct Case {
        const char* name;
        std::function<void(CText3DObject&)> change;
    };
    const std::array<Case, 3> cases = {{
        {"套用",
         [&typeText](CText3DObject& text) {
             typeText("second words");
             EXPECT_EQ(text.GetText(), "second words");
         }},
        {"設定字型",
         [this, &fontDialogs](CText3DObject& text) {
             ASSERT_TRUE(ShowPage("文字設定"));
             const float height = text.GetRealSize()[2];
             ClickIn(CText3DPage::kFontId, 0.5, 0.5);
             EXPECT_EQ(fontDialogs, 1);
             EXPECT_NE(text.GetRealSize()[2], height);
         }},
        {"復原",
         [this](CText3DObject& text) {
             Command(cmd::kUndo);
             EXPECT_NE(text.GetText(), "first words");
         }},
    }};
    const std::string link = "pages/showroom.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fontDialogs = 0;
        auto* text = OpenNewTextSheet();
        ASSERT_NE(Sheet(), nullptr);
        // Something for undo to take back.
        typeText("first words");
        ASSERT_EQ(text->GetText(), "first words");

        ASSERT_TRUE(ShowPage("多媒體項目"));
        TypeKeys(CMultimediaPage::kWebLinkId, link.c_str());
        ASSERT_EQ(In<wxTextCtrl>(CMultimediaPage::kWebLinkId).GetValue().utf8_string(), link);
        c.change(*text);
        ASSERT_TRUE(ShowPage("多媒體項目"));
        EXPECT_EQ(In<wxTextCtrl>(CMultimediaPage::kWebLinkId).GetValue().utf8_string(), link);
        EXPECT_EQ(text->GetWebLink(), "") << "taken before the sheet closed";

        ClickIn(wxID_CLOSE, 0.5, 0.5);
        ASSERT_EQ(Sheet(), nullptr);
        EXPECT_EQ(text->GetWebLink(), link);
    }
}

// A real click in the middle of one of a dialog's buttons.
void ClickButton(wxDialog& dialog, int id) {
    const wxRect button = dialog.FindWindow(id)->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
    DrainEvents();
    mouse.MouseClick();
}

// Once the font dialog shows on screen, answer works its picker and leaves
// it by a button or key; the dialog must then close.
void AnswerFontDialogOnceShown(wxDialog& dialog,
                               std::function<void(wxDialog&, wxFontPickerCtrl&)> answer) {
    dialog.CallAfter([&dialog, answer = std::move(answer)] {
        ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
        auto* picker =
            dynamic_cast<wxFontPickerCtrl*>(dialog.FindWindow(CFontChoiceDlg::kFontPickerId));
        ASSERT_NE(picker, nullptr);
        answer(dialog, *picker);
        if (!WaitFor([&] { return !dialog.IsModal(); }, 5s)) {
            ADD_FAILURE() << "the font dialog stayed open";
            dialog.EndModal(wxID_CANCEL);
        }
    });
}

// The text page's font dialog offers a face, style and size, and no
// effects: neither colour nor underline nor strike-out. Its OK, clicked,
// applies the font and the text keeps its colour.
TEST_F(AttributeSheetProgramTest, TheTextPagesFontDialogOffersNoEffects) {
    InstallFontDialog();
    struct RemoveAtEnd {
        ~RemoveAtEnd() { RemoveFontDialog(); }
    } removeAtEnd;
    int shown = 0;
    dialogs.take = [&shown](wxDialog& dialog) {
        ++shown;
        EXPECT_NE(dialog.FindWindow(CFontChoiceDlg::kFontPickerId), nullptr);
        for (const int id : {CFontChoiceDlg::kColourPickerId, CFontChoiceDlg::kUnderlineId,
                             CFontChoiceDlg::kStrikeOutId}) {
            EXPECT_EQ(dialog.FindWindow(id), nullptr) << id;
        }
        std::vector<wxWindow*> windows{&dialog};
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const std::string label = windows[i]->GetLabel().utf8_string();
            for (const char* effect : {"色彩", "底線", "刪除線"}) {
                EXPECT_EQ(label.find(effect), std::string::npos) << label;
            }
            for (wxWindow* child : windows[i]->GetChildren()) {
                windows.push_back(child);
            }
        }
        // The toolkit's own chooser behind the picker is not this test's.
        AnswerFontDialogOnceShown(dialog, [](wxDialog& shownDialog, wxFontPickerCtrl& picker) {
            wxFont larger = picker.GetSelectedFont();
            larger.SetPointSize(40);
            picker.SetSelectedFont(larger);
            ClickButton(shownDialog, wxID_OK);
        });
        return static_cast<int>(wxID_NONE);
    };

    wxCommandEvent add(wxEVT_MENU, view_commands::kAddText3D);
    view->GetEventHandler()->ProcessEvent(add);
    DrainEvents();
    auto* text = static_cast<CText3DObject*>(Scene().Objects(kText3DObjectType).back());
    const draw::COLORREF colour = draw::Rgb(10, 200, 30);
    text->SetColor(colour);
    const LogFontRecord before = text->GetFont();
    Scene().ClearSelection();
    Scene().SelectObject(kText3DObjectType, text);
    wxCommandEvent modify(wxEVT_MENU, context_menu::kModify);
    view->GetEventHandler()->ProcessEvent(modify);
    DrainEvents();
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("文字設定"));
    ClickIn(CText3DPage::kFontId, 0.5, 0.5);
    EXPECT_EQ(shown, 1);
    // 40 points make a text 53 high.
    EXPECT_EQ(text->GetFont().height, LogFontHeightOfPoints(40.0));
    EXPECT_NEAR(text->GetRealSize()[2], 53.0f, 0.05f);
    EXPECT_EQ(text->GetColor(), colour);
    EXPECT_EQ(text->GetFont().underline, before.underline);
    EXPECT_EQ(text->GetFont().strikeOut, before.strikeOut);
    EXPECT_TRUE(messages.empty()) << Messages();
}

// The texts a GTK widget shows, its own label's and its children's, in
// order.
std::vector<std::string> LabelsShownBy(GtkWidget* widget) {
    std::vector<std::string> labels;
    if (GTK_IS_LABEL(widget)) {
        labels.emplace_back(gtk_label_get_text(GTK_LABEL(widget)));
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next) {
            for (std::string& label : LabelsShownBy(static_cast<GtkWidget*>(child->data))) {
                labels.push_back(std::move(label));
            }
        }
        g_list_free(children);
    }
    return labels;
}

// A new text's font dialog, opened with a click on "設定字型", names the
// face the text is drawn with: the installed stand-in of its "Times New
// Roman", not none. "取消" and Esc leave the text as it was; "確定" on the
// face shown keeps the text's face, by the name it had.
TEST_F(AttributeSheetProgramTest, TheFontDialogOfANewTextShowsTheFaceTheTextIsDrawnWith) {
    InstallFontDialog();
    struct RemoveAtEnd {
        ~RemoveAtEnd() { RemoveFontDialog(); }
    } removeAtEnd;
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> leave;
        bool applies;
    };
    const std::array<Case, 3> cases = {{
        {"取消", [](wxDialog& dialog) { ClickButton(dialog, wxID_CANCEL); }, false},
        {"Esc", [](wxDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); }, false},
        {"確定", [](wxDialog& dialog) { ClickButton(dialog, wxID_OK); }, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CText3DObject* text = OpenNewTextSheet();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(ShowPage("文字設定"));
        const LogFontRecord font = text->GetFont();
        ASSERT_EQ(LogFontFaceName(font), "Times New Roman");
        const std::array<float, 3> size = text->GetRealSize();
        doc->ClearHistoryList(0);
        doc->SetDesignModified(0);

        std::vector<std::string> shown;
        dialogs.take = [&](wxDialog& dialog) {
            AnswerFontDialogOnceShown(dialog, [&](wxDialog& shownDialog, wxFontPickerCtrl& picker) {
                shown = LabelsShownBy(picker.GetPickerCtrl()->GetHandle());
                c.leave(shownDialog);
            });
            return static_cast<int>(wxID_NONE);
        };
        ClickIn(CText3DPage::kFontId, 0.5, 0.5);
        dialogs.take = {};

        std::string labels;
        for (const std::string& label : shown) {
            labels += "[" + label + "]";
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().rfind("Liberation Serif", 0), 0u) << labels;
        EXPECT_EQ(labels.find("沒有"), std::string::npos) << labels;
        EXPECT_EQ(labels.find("None"), std::string::npos) << labels;

        const LogFontRecord now = text->GetFont();
        EXPECT_EQ(std::memcmp(now.faceName, font.faceName, sizeof(font.faceName)), 0)
            << LogFontFaceName(now);
        EXPECT_EQ(now.weight, font.weight);
        EXPECT_EQ(now.italic, font.italic);
        if (c.applies) {
            EXPECT_NE(doc->GetDesignModified(), 0);
        } else {
            EXPECT_EQ(std::memcmp(&now, &font, sizeof(font)), 0);
            EXPECT_EQ(text->GetRealSize(), size);
            EXPECT_TRUE(doc->IsUndoEmpty());
            EXPECT_EQ(doc->GetDesignModified(), 0);
        }
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// "設定字型" on a new text, another face and size picked in the real font
// dialog and "確定" clicked, is one undo step: Ctrl+Z in the main window
// gives the text back its font, height and mesh, and Ctrl+Y the new ones.
// "取消" leaves no step and the design unmodified.
TEST_F(AttributeSheetProgramTest, ChoosingAFontIsOneStepThatUndoAndRedoTakeBackAndForth) {
    InstallFontDialog();
    struct RemoveAtEnd {
        ~RemoveAtEnd() { RemoveFontDialog(); }
    } removeAtEnd;
    struct Look {
        LogFontRecord font;
        std::array<float, 3> size;
        std::array<float, 3> extent;
    };
    const auto lookOf = [](const CText3DObject& text) {
        return Look{text.GetFont(), text.GetRealSize(), text.GetExtent()};
    };
    const auto expectLook = [this](const CText3DObject& text, const Look& look) {
        EXPECT_EQ(std::memcmp(&text.GetFont(), &look.font, sizeof(LogFontRecord)), 0)
            << LogFontFaceName(text.GetFont()) << " " << text.GetFont().height;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(text.GetRealSize()[axis], look.size[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(text.GetExtent()[axis], look.extent[axis], 1e-5f) << "axis " << axis;
        }
        // The object page shows the height the text is drawn with.
        EXPECT_TRUE(ShowPage("物件"));
        EXPECT_EQ(In<wxTextCtrl>(CObjectPage::kHeightId).GetValue().utf8_string(),
                  FormatString("%.1f", look.size[2]));
    };
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "確定" : "取消");
        CText3DObject* text = OpenNewTextSheet();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(ShowPage("文字設定"));
        const Look before = lookOf(*text);
        doc->ClearHistoryList(0);
        doc->SetDesignModified(0);

        dialogs.take = [ok](wxDialog& dialog) {
            AnswerFontDialogOnceShown(dialog,
                                      [ok](wxDialog& shownDialog, wxFontPickerCtrl& picker) {
                                          wxFont other = picker.GetSelectedFont();
                                          other.SetFaceName("Liberation Mono");
                                          other.SetPointSize(40);
                                          picker.SetSelectedFont(other);
                                          ClickButton(shownDialog, ok ? wxID_OK : wxID_CANCEL);
                                      });
            return static_cast<int>(wxID_NONE);
        };
        ClickIn(CText3DPage::kFontId, 0.5, 0.5);
        dialogs.take = {};
        if (!ok) {
            EXPECT_TRUE(doc->IsUndoEmpty());
            EXPECT_EQ(doc->GetDesignModified(), 0);
            expectLook(*text, before);
            continue;
        }
        const Look chosen = lookOf(*text);
        ASSERT_EQ(LogFontFaceName(chosen.font), "Liberation Mono");
        ASSERT_EQ(chosen.font.height, LogFontHeightOfPoints(40.0));
        ASSERT_GT(std::abs(chosen.size[2] - before.size[2]), 1.0f);
        ASSERT_GT(std::abs(chosen.extent[0] - before.extent[0]), 1e-3f) << "the same mesh";
        EXPECT_NE(doc->GetDesignModified(), 0);

        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        Key('z', wxMOD_CONTROL);
        expectLook(*text, before);
        EXPECT_TRUE(doc->IsUndoEmpty()) << "more than one step";
        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        Key('y', wxMOD_CONTROL);
        expectLook(*text, chosen);
        ClickIn(wxID_CLOSE, 0.5, 0.5);
        ASSERT_EQ(Sheet(), nullptr);
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// With "立即套用" off, a value typed on the materials, effects or shadow
// page stays there through an undo of another page's change, and that
// page's "套用" applies it.
TEST_F(AttributeSheetProgramTest, AValueTypedWithoutApplyingSurvivesAnUndoUntilItsPageApplies) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    struct Case {
        const char* page;
        int applyAtOnceId;
        int editId;
        int applyId;
        const char* typed;
        std::function<void()> expectApplied;
    };
    const std::array<Case, 3> cases = {{
        {"材質及貼圖", CMaterialsPage::kApplyAtOnceId, CMaterialsPage::kTransparencyId,
         CMaterialsPage::kApplyId, "0.5",
         [this, chair] {
             const int material = In<wxListBox>(CMaterialsPage::kListId).GetSelection();
             ASSERT_GE(material, 0);
             EXPECT_NEAR(chair->GetMaterial(material).diffuse.a, 0.5f, 1e-4f);
         }},
        {"特效", CEffectsPage::kApplyAtOnceId, CEffectsPage::kTransparencyId,
         CEffectsPage::kApplyId, "0.25",
         [chair] { EXPECT_NEAR(chair->GetMaterial(0).diffuse.a, 0.25f, 1e-4f); }},
        {"陰影設定", CShadowPage::kApplyAtOnceId, CShadowPage::kDepthId, CShadowPage::kApplyId,
         "0.3", [this] { EXPECT_NEAR(view->GetShadowColour()[3], 0.3f, 1e-4f); }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A step of the object page for undo to take back.
        ASSERT_TRUE(ShowPage("物件"));
        const float x = chair->GetPosition().x;
        ClickSpin(CObjectPage::kXId + CObjectPage::kSpinOffset, 1);
        ASSERT_NEAR(chair->GetPosition().x, x + 1.0f, 1e-3f);

        ASSERT_TRUE(ShowPage(c.page));
        if (In<wxCheckBox>(c.applyAtOnceId).GetValue()) {
            ClickIn(c.applyAtOnceId, 0.1, 0.5);
        }
        ASSERT_FALSE(In<wxCheckBox>(c.applyAtOnceId).GetValue());
        TypeKeys(c.editId, c.typed);
        Command(cmd::kUndo);
        ASSERT_NEAR(chair->GetPosition().x, x, 1e-3f);
        ASSERT_TRUE(ShowPage(c.page));
        EXPECT_EQ(In<wxTextCtrl>(c.editId).GetValue().utf8_string(), c.typed);
        ClickIn(c.applyId, 0.5, 0.5);
        c.expectApplied();
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// A brick texture chosen with "變更" on a plaster wall's face, then undone
// with Ctrl+Z (and redone with Ctrl+Y) in the main window: the open page
// lists what the face shows, and the tile width's clicks and Ctrl+S store
// that, not the texture undo took away.
TEST_F(AttributeSheetProgramTest, AWallsPageShowsTheTextureUndoAndRedoLeaveAndStoresIt) {
    const std::filesystem::path brick = home.Path() / "STexture" / "磚牆" / "brick-red.qvp";
    ASSERT_TRUE(std::filesystem::exists(brick));
    int browsers = 0;
    CScopedDialogRunner<TexturePickRequest> browser([&brick, &browsers](TexturePickRequest& pick) {
        ++browsers;
        pick.chosen = brick.string();
        return true;
    });
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "復原後重做" : "復原");
        C3DObject* wall = OpenWallSheet("牆-3");
        ASSERT_NE(wall, nullptr);
        ASSERT_TRUE(ShowPage("材質及貼圖"));
        wxListBox& list = In<wxListBox>(CMaterialsPage::kListId);
        const int face = list.GetSelection();
        ASSERT_GE(face, 0);
        ASSERT_EQ(list.GetString(face).utf8_string(), "plaster-white.qvp");
        const gfx::Texture* plaster = wall->GetTexture(face);

        browsers = 0;
        ClickIn(CMaterialsPage::kChangeId, 0.5, 0.5);
        ASSERT_EQ(browsers, 1);
        ASSERT_EQ(FileNameOf(wall->GetTextureNames()[face]), "brick-red.qvp");
        ASSERT_EQ(list.GetString(face).utf8_string(), "brick-red.qvp");
        const gfx::Texture* bricks = wall->GetTexture(face);
        ASSERT_NE(bricks, plaster);

        ASSERT_TRUE(UndoOrRedoTo('z', *wall, face, plaster));
        if (redo) {
            ASSERT_TRUE(UndoOrRedoTo('y', *wall, face, bricks));
        }
        const gfx::Texture* shown = redo ? bricks : plaster;
        const std::string expected = redo ? "brick-red.qvp" : "plaster-white.qvp";
        EXPECT_EQ(list.GetString(face).utf8_string(), expected);

        ClickSpin(CMaterialsPage::kTileWidthSpinId, 1);
        ClickSpin(CMaterialsPage::kTileWidthSpinId, -1);
        EXPECT_EQ(list.GetString(face).utf8_string(), expected);
        EXPECT_EQ(wall->GetTexture(face), shown);
        EXPECT_EQ(FileNameOf(wall->GetTextureNames()[face]), expected);
        const std::string stored = SaveWithKeys();
        EXPECT_EQ(stored.find("brick-red.qvp") != std::string::npos, redo);
        ClickIn(wxID_CLOSE, 0.5, 0.5);
        ASSERT_EQ(Sheet(), nullptr);
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// On the bookshelf's page a picture from "外部貼圖", then "預設", then undo
// (and redo) with the keys: the page lists the texture the shelf shows, and
// its next spin and Ctrl+S store that one.
TEST_F(AttributeSheetProgramTest, AFurnitureMaterialsPageShowsWhatUndoAndRedoOfItsDefaultsLeave) {
    const std::filesystem::path picture = user.Path() / "grain-photo.bmp";
    WriteSolidBmp(picture, 16, 16);
    CScopedPromptHandlers files(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&picture](const FileNameRequest&) { return std::optional<std::string>(picture); });
    const std::optional<wxPoint> shelfOnScreen =
        FindOnScreen(kModelObjectType,
                     [](C3DObject& model) { return model.GetFilePath().ends_with("書架.qvx"); });
    ASSERT_TRUE(shelfOnScreen.has_value());
    Click(*shelfOnScreen);
    ASSERT_TRUE(ChooseFromContextMenu(*shelfOnScreen, context_menu::kModify));
    auto* shelf = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    wxListBox& list = In<wxListBox>(CMaterialsPage::kListId);
    const int material = list.GetSelection();
    ASSERT_GE(material, 0);
    ASSERT_EQ(list.GetString(material).utf8_string(), "橡木.qvp");

    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "復原後重做" : "復原");
        ClickIn(CMaterialsPage::kExternalId, 0.5, 0.5);
        ASSERT_EQ(shelf->GetTextureNames()[material], picture.string()) << Messages();
        const gfx::Texture* photo = shelf->GetTexture(material);
        ClickIn(CMaterialsPage::kDefaultId, 0.5, 0.5);
        ASSERT_EQ(list.GetString(material).utf8_string(), "橡木.qvp");
        const gfx::Texture* oak = shelf->GetTexture(material);
        ASSERT_NE(oak, photo);

        ASSERT_TRUE(UndoOrRedoTo('z', *shelf, material, photo));
        if (redo) {
            ASSERT_TRUE(UndoOrRedoTo('y', *shelf, material, oak));
        }
        const std::string expected = redo ? "橡木.qvp" : "grain-photo.bmp";
        EXPECT_EQ(list.GetString(material).utf8_string(), expected);

        ClickSpin(CMaterialsPage::kOffsetUSpinId, 1);
        EXPECT_EQ(shelf->GetTexture(material), redo ? oak : photo);
        EXPECT_EQ(FileNameOf(shelf->GetTextureNames()[material]), expected);
        EXPECT_EQ(list.GetString(material).utf8_string(), expected);
        const std::string stored = SaveWithKeys();
        EXPECT_EQ(stored.find("grain-photo.bmp") != std::string::npos, !redo);
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// With "立即套用" off, a transparency typed on a wall's materials page stays
// through Ctrl+Z of the texture "變更" put on the face; the page shows the
// face's plaster again, and "套用" applies the typed value to the plaster.
TEST_F(AttributeSheetProgramTest, ATypedTransparencySurvivesAnUndoTheMaterialsPageShows) {
    const std::filesystem::path brick = home.Path() / "STexture" / "磚牆" / "brick-red.qvp";
    CScopedDialogRunner<TexturePickRequest> browser([&brick](TexturePickRequest& pick) {
        pick.chosen = brick.string();
        return true;
    });
    C3DObject* wall = OpenWallSheet("牆-3");
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    wxListBox& list = In<wxListBox>(CMaterialsPage::kListId);
    const int face = list.GetSelection();
    ASSERT_GE(face, 0);
    const gfx::Texture* plaster = wall->GetTexture(face);
    const std::string plasterName = wall->GetTextureNames()[face];
    ClickIn(CMaterialsPage::kChangeId, 0.5, 0.5);
    ASSERT_EQ(FileNameOf(wall->GetTextureNames()[face]), "brick-red.qvp");

    ClickIn(CMaterialsPage::kApplyAtOnceId, 0.1, 0.5);
    ASSERT_FALSE(In<wxCheckBox>(CMaterialsPage::kApplyAtOnceId).GetValue());
    TypeKeys(CMaterialsPage::kTransparencyId, "0.5");
    ASSERT_TRUE(UndoOrRedoTo('z', *wall, face, plaster));
    EXPECT_EQ(list.GetString(face).utf8_string(), "plaster-white.qvp");
    EXPECT_EQ(In<wxTextCtrl>(CMaterialsPage::kTransparencyId).GetValue().utf8_string(), "0.5");
    EXPECT_NEAR(wall->GetMaterial(face).diffuse.a, 1.0f, 1e-4f);

    ClickIn(CMaterialsPage::kApplyId, 0.5, 0.5);
    EXPECT_NEAR(wall->GetMaterial(face).diffuse.a, 0.5f, 1e-4f);
    EXPECT_EQ(wall->GetTexture(face), plaster);
    EXPECT_EQ(wall->GetTextureNames()[face], plasterName);
    EXPECT_EQ(list.GetString(face).utf8_string(), "plaster-white.qvp");
    EXPECT_TRUE(messages.empty()) << Messages();
}

// A text typed and applied on the text page, then undone (and redone) with
// the keys: the page shows the text the object holds, and "設定字型" and
// "套用" rebuild that text, not the one undo took back.
TEST_F(AttributeSheetProgramTest, TheTextPageShowsTheTextUndoAndRedoLeaveAndRebuildsIt) {
    int fontDialogs = 0;
    CScopedDialogRunner<FontChoice> font([&fontDialogs](FontChoice& choice) {
        ++fontDialogs;
        choice.font.height = LogFontHeightOfPoints(60.0);
        return true;
    });
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "復原後重做" : "復原");
        auto* text = OpenNewTextSheet();
        ASSERT_NE(Sheet(), nullptr);
        const std::string first = text->GetText();
        ASSERT_TRUE(ShowPage("文字設定"));
        TypeKeys(CText3DPage::kTextId, "typed words");
        ClickIn(CText3DPage::kApplyId, 0.5, 0.5);
        ASSERT_EQ(text->GetText(), "typed words");

        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        Key('z', wxMOD_CONTROL);
        ASSERT_EQ(text->GetText(), first);
        if (redo) {
            Key('y', wxMOD_CONTROL);
            ASSERT_EQ(text->GetText(), "typed words");
        }
        const std::string expected = redo ? "typed words" : first;
        ASSERT_TRUE(ShowPage("文字設定"));
        EXPECT_EQ(In<wxTextCtrl>(CText3DPage::kTextId).GetValue().utf8_string(), expected);

        fontDialogs = 0;
        ClickIn(CText3DPage::kFontId, 0.5, 0.5);
        ASSERT_EQ(fontDialogs, 1);
        EXPECT_EQ(text->GetText(), expected);
        ClickIn(CText3DPage::kApplyId, 0.5, 0.5);
        EXPECT_EQ(text->GetText(), expected);
        EXPECT_EQ(In<wxTextCtrl>(CText3DPage::kTextId).GetValue().utf8_string(), expected);
        ClickIn(wxID_CLOSE, 0.5, 0.5);
        ASSERT_EQ(Sheet(), nullptr);
    }
}

TEST_F(AttributeSheetProgramTest, TheShadowPageListsTheLightTheViewGivesItsObject) {
    // The sample room is lit by the ambient light only; a new design's
    // lights are added.
    Scene().AddDefaultLights();
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("陰影設定"));
    ASSERT_EQ(chair->GetShadow(), 0);
    ASSERT_TRUE(chair->GetShadowLights().empty());
    const std::size_t lights = Count(kLightObjectType);
    ASSERT_GT(lights, 0u);
    wxListBox& shadows = In<wxListBox>(CShadowPage::kShadowListId);
    wxListBox& others = In<wxListBox>(CShadowPage::kOtherListId);
    EXPECT_EQ(shadows.GetCount(), 0u);
    EXPECT_EQ(others.GetCount(), lights);

    // "顯示陰影" of the 3D view on the selected chair gives it the nearest
    // light.
    Scene().ClearSelection();
    Scene().SelectObject(kModelObjectType, chair);
    wxCommandEvent showShadow(wxEVT_MENU, context_menu::kShowShadow);
    view->GetEventHandler()->ProcessEvent(showShadow);
    DrainEvents();
    ASSERT_EQ(chair->GetShadow(), 1);
    ASSERT_EQ(chair->GetShadowLights().size(), 1u);
    const auto* given = dynamic_cast<const CLightObject*>(chair->GetShadowLights()[0]);
    ASSERT_NE(given, nullptr);
    ASSERT_EQ(shadows.GetCount(), 1u);
    EXPECT_EQ(shadows.GetString(0).utf8_string(), given->FormatLightName());
    EXPECT_EQ(others.GetCount(), lights - 1);
}

// A light added with 編輯 > 3D-新增光源 and moved into the armchair's
// shadow lights on its "陰影設定" page leaves them with Ctrl+Z and comes
// back with Ctrl+Y, whether the sheet is closed or open. Once a new light
// drops the redo step, and the light with it, "顯示陰影" draws the chair's
// shadows and Ctrl+S stores links to lights the design holds only. Worth
// running under a memory checker.
TEST_F(AttributeSheetProgramTest, AnUndoneLightLeavesTheShadowsTheShadowPageGaveIt) {
    const std::size_t lights = Count(kLightObjectType);
    C3DObject* lamp = AddLightWithTheMenu();
    ASSERT_NE(lamp, nullptr);
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("陰影設定"));
    ASSERT_EQ(In<wxListBox>(CShadowPage::kOtherListId).GetCount(), lights + 1);
    // The new light is the list's last row; a click on the list picks the
    // top one, the End key the last.
    ClickIn(CShadowPage::kOtherListId, 0.5, 0.02);
    Key(WXK_END);
    ClickIn(CShadowPage::kMoveRightId, 0.5, 0.5);
    ASSERT_EQ(chair->GetShadowLights(), std::vector<C3DObject*>{lamp});
    ClickIn(wxID_CLOSE, 0.5, 0.5);
    ASSERT_EQ(Sheet(), nullptr);

    const auto undoAndRedo = [&](const std::string& sheet) {
        SCOPED_TRACE(sheet);
        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        Key('z', wxMOD_CONTROL);
        ASSERT_EQ(Count(kLightObjectType), lights);
        EXPECT_TRUE(chair->GetShadowLights().empty());
        Key('y', wxMOD_CONTROL);
        ASSERT_EQ(Count(kLightObjectType), lights + 1);
        EXPECT_EQ(chair->GetShadowLights(), std::vector<C3DObject*>{lamp});
    };
    undoAndRedo("sheet closed");
    ASSERT_EQ(OpenArmchairSheet(), chair);
    ASSERT_TRUE(ShowPage("陰影設定"));
    undoAndRedo("sheet open");
    EXPECT_EQ(In<wxListBox>(CShadowPage::kShadowListId).GetCount(), 1u);

    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights);
    ASSERT_NE(AddLightWithTheMenu(), nullptr);
    ASSERT_TRUE(doc->IsRedoEmpty());
    ASSERT_TRUE(chair->GetShadowLights().empty());
    const std::optional<wxPoint> seen =
        FindOnScreen(kModelObjectType, [chair](C3DObject& hit) { return &hit == chair; });
    ASSERT_TRUE(seen.has_value());
    Click(*seen);
    ASSERT_TRUE(ChooseFromContextMenu(*seen, context_menu::kShowShadow));
    ASSERT_EQ(chair->GetShadow(), 1);
    view->RepaintNow();
    DrainEvents();
    const std::vector<CDesignObject*>& inDesign = Scene().Objects(kLightObjectType);
    ASSERT_FALSE(chair->GetShadowLights().empty());
    for (C3DObject* light : chair->GetShadowLights()) {
        EXPECT_NE(std::find(inDesign.begin(), inDesign.end(), light), inDesign.end());
    }
    EXPECT_FALSE(SaveWithKeys().empty());
    EXPECT_TRUE(messages.empty()) << Messages();
}

// The page keeps what was typed as the sheet closes; New closes the sheet
// before the design's objects go, so nothing is written into freed ones.
// Worth running under a memory checker.
TEST_F(AttributeSheetProgramTest, NewWithTheMultimediaPageShownClosesTheSheetFirst) {
    C3DObject* chair = OpenArmchairSheet();
    ASSERT_NE(chair, nullptr);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_TRUE(ShowPage("多媒體項目"));
    Type(CMultimediaPage::kSoundId, "Z:\\音效\\門鈴.wav");

    // File > New from the frame; "設計案已修改!是否儲存?" answered No.
    frame->Raise();
    view->SetFocus();
    DrainEvents();
    answer = PromptAnswer::No;
    Menu('f', 'n');
    ASSERT_TRUE(WaitFor([&] { return Count(kModelObjectType) == 0u; }));
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "設計案已修改!是否儲存?"), messages.end())
        << Messages();
    EXPECT_EQ(doc->GetDesignModified(), 0);
    EXPECT_TRUE(doc->GetDesignPath().empty());
}

// Every wall of the room wears one plaster texture. Seam widths clicked
// on one wall's materials page take that texture out of the scene's cache
// while the wall's other faces and the other walls still draw with it: the
// view draws each step, and the plaster is there after another material is
// chosen and the sheet closed. Worth running under a memory checker.
TEST_F(AttributeSheetProgramTest, SeamClicksOnAWallLeaveThePlasterItsNeighboursDrawWith) {
    const std::vector<CDesignObject*> walls = Scene().Objects(kWallObjectType);
    gfx::Texture* plaster = static_cast<C3DObject*>(walls.front())->GetTexture(0);
    ASSERT_NE(plaster, nullptr);
    std::vector<uint8_t> picture;
    ASSERT_TRUE(gfx::Succeeded(gfx::SaveTextureToBmp(plaster, &picture)));

    const std::optional<wxPoint> seen = FindOnScreen(kWallObjectType);
    ASSERT_TRUE(seen.has_value());
    Click(*seen);
    ASSERT_TRUE(ChooseFromContextMenu(*seen, context_menu::kModify));
    ASSERT_NE(Sheet(), nullptr);
    auto* wall = static_cast<C3DObject*>(Scene().Selected(kWallObjectType).front());
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    EXPECT_EQ(In<wxListBox>(CMaterialsPage::kListId).GetStringSelection().utf8_string(),
              "plaster-white.qvp");
    EXPECT_EQ(In<wxTextCtrl>(CMaterialsPage::kTileWidthId).GetValue().utf8_string(), "100.0");
    const int opened = In<wxListBox>(CMaterialsPage::kListId).GetSelection();

    auto spin = [&](int spinId, int direction) {
        ClickSpin(spinId, direction);
        view->RepaintNow();
        DrainEvents();
    };
    spin(CMaterialsPage::kTileWidthSpinId, 1);
    spin(CMaterialsPage::kTileWidthSpinId, -1);
    ClickIn(CMaterialsPage::kSeamsId, 0.05, 0.5);
    ASSERT_TRUE(In<wxCheckBox>(CMaterialsPage::kSeamsId).GetValue());
    for (const int direction : {1, 1, -1, -1, -1}) {
        spin(CMaterialsPage::kSeamWidthSpinId, direction);
    }
    EXPECT_EQ(In<wxTextCtrl>(CMaterialsPage::kSeamWidthId).GetValue().utf8_string(), "0.0");
    // A click on the list picks its top row; the key below picks the next
    // when the top row was the one shown.
    ClickIn(CMaterialsPage::kListId, 0.5, 0.02);
    if (In<wxListBox>(CMaterialsPage::kListId).GetSelection() == opened) {
        Key(WXK_DOWN);
    }
    const int chosen = In<wxListBox>(CMaterialsPage::kListId).GetSelection();
    EXPECT_NE(chosen, opened);
    view->RepaintNow();
    DrainEvents();
    ClickIn(wxID_CLOSE, 0.5, 0.5);
    EXPECT_EQ(Sheet(), nullptr);
    Step("seams");

    for (CDesignObject* item : walls) {
        auto* other = static_cast<C3DObject*>(item);
        for (int i = 0; i < other->GetMaterialCount(); ++i) {
            if (other == wall && i == opened) {
                continue;
            }
            SCOPED_TRACE(other->GetName() + " " + std::to_string(i));
            ASSERT_EQ(other->GetTexture(i), plaster);
            std::vector<uint8_t> now;
            ASSERT_TRUE(gfx::Succeeded(gfx::SaveTextureToBmp(other->GetTexture(i), &now)));
            EXPECT_EQ(now, picture);
        }
    }
}

// Relief ticked on the floor's textured material leaves the axis glyph in
// the view's corner drawn in its own colours: each letter keeps its shape,
// not a square of the floor's wood, and so after Undo and Redo of the tick.
TEST_F(AttributeSheetProgramTest, ReliefOnTheFloorLeavesTheAxisLettersInTheirOwnColours) {
    const std::optional<wxPoint> seen = FindOnScreen(kFloorObjectType);
    ASSERT_TRUE(seen.has_value());
    Click(*seen);
    ASSERT_TRUE(ChooseFromContextMenu(*seen, context_menu::kModify));
    ASSERT_NE(Sheet(), nullptr);
    auto* floor = static_cast<C3DObject*>(Scene().Selected(kFloorObjectType).front());
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    const int material = In<wxListBox>(CMaterialsPage::kListId).GetSelection();
    ASSERT_GE(material, 0);
    ASSERT_NE(floor->GetTexture(material), nullptr);

    // Pixels of each axis colour in the lower-left corner of the frame,
    // where the glyph stands: its lines and its letters. The corner is kept
    // below the floor's red outline.
    const auto glyphPixels = [&] {
        const wxImage frame = Screenshot();
        const unsigned char glyphColours[3][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
        std::array<int, 3> counts{};
        for (int y = frame.GetHeight() * 4 / 5; y < frame.GetHeight(); ++y) {
            for (int x = 0; x < frame.GetWidth() / 8; ++x) {
                for (std::size_t c = 0; c < counts.size(); ++c) {
                    if (std::abs(frame.GetRed(x, y) - glyphColours[c][0]) <= 40 &&
                        std::abs(frame.GetGreen(x, y) - glyphColours[c][1]) <= 40 &&
                        std::abs(frame.GetBlue(x, y) - glyphColours[c][2]) <= 40) {
                        ++counts[c];
                    }
                }
            }
        }
        return counts;
    };
    const std::array<int, 3> plain = glyphPixels();
    for (const int count : plain) {
        // At least a line and a bold letter of height 30.
        ASSERT_GT(count, 60);
    }
    const auto expectPlainGlyph = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const std::array<int, 3> now = glyphPixels();
        for (std::size_t c = 0; c < now.size(); ++c) {
            EXPECT_NEAR(now[c], plain[c], plain[c] / 10) << "axis colour " << c;
        }
    };

    ClickIn(CMaterialsPage::kReliefId, 0.05, 0.5);
    ASSERT_TRUE(In<wxCheckBox>(CMaterialsPage::kReliefId).GetValue());
    ASSERT_NE(floor->GetMappingRecord(material).bumpFlag, 0);
    expectPlainGlyph("relief ticked");
    ClickIn(wxID_CLOSE, 0.5, 0.5);
    ASSERT_EQ(Sheet(), nullptr);
    expectPlainGlyph("sheet closed");
    Step("relief");

    Command(cmd::kUndo);
    EXPECT_EQ(floor->GetMappingRecord(material).bumpFlag, 0);
    expectPlainGlyph("undone");
    Command(cmd::kRedo);
    EXPECT_NE(floor->GetMappingRecord(material).bumpFlag, 0);
    expectPlainGlyph("redone");
}

}  // namespace
