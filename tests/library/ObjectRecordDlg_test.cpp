/*
 * Drives CObjectRecordDlg modally over a catalog database that CatalogFixture builds, for model
 * and picture entries. Each test seeds a catalog row with Sql, fills a catalog entry and runs the
 * dialog through RunModal. Inside the RunModal callback the test types into edits found by control
 * id and clicks buttons. After the dialog closes, the test checks the entry, the table rows from
 * Rows and the texts collected in m_messages. The last test asks GTK where the size edits and
 * their labels were actually placed.
 */
#include "library/ui/ObjectRecordDlg.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "LibraryFileBytes.h"
#include "library/ModelCatalogEntry.h"
#include "library/PictureCatalogEntry.h"
#include "library/TextureCatalogEntry.h"
#include "objects/ModelObjectTestPackage.h"
#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"

namespace {

// The cast is unchecked, so every id handed to Edit, TextOf or Type must name a wxTextCtrl in the
// dialog.
wxTextCtrl* Edit(wxWindow& dialog, int id) {
    return static_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

std::string TextOf(wxWindow& dialog, int id) {
    return Edit(dialog, id)->GetValue().utf8_string();
}

void Type(wxWindow& dialog, int id, const char* utf8) {
    Edit(dialog, id)->SetValue(wxString::FromUTF8(utf8));
}

class ObjectRecordDlgTest : public CatalogFixture {
protected:
    // The dialog gets the catalog's folder and shows entry paths relative to it, which is why the
    // first test's title reads "./SModel/Chair.qvx".
    std::string Folder() const { return std::filesystem::path(CatalogPath()).parent_path(); }
};

TEST_F(ObjectRecordDlgTest, ModelRecordIsCheckedThenStoredInEntryAndRow) {
    // The row is keyed by the file's stem without ".qvx". The final row check shows the column
    // order: name, width, depth, height, price, description, serial number, a column the dialog
    // leaves alone, and vendor.
    Sql("insert into QVXModels values('Chair','Old',1,2,3,4,'d','s',3,'v')");
    ModelCatalogEntry entry;
    entry.filePath = PathOf("SModel/Chair.qvx");
    entry.name = "椅子";
    entry.width = 45.5f;
    entry.depth = 50.0f;
    entry.height = 80.0f;
    entry.price = 1200.0f;

    // No parent window is given.
    CObjectRecordDlg dialog(Folder(), entry, nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle().utf8_string(), "物件資料 - ./SModel/Chair.qvx");
        EXPECT_EQ(dialog.FindWindow(CObjectRecordDlg::kReloadId)->GetLabel().utf8_string(),
                  "讀取模型檔案資料");
        EXPECT_TRUE(Edit(dialog, CObjectRecordDlg::kDepthId)->IsEnabled());
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kNameId), "椅子");
        // Before any OK the edit shows the width in its shortest form, "45.5", not the six-decimal
        // form OK writes later.
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kWidthId), "45.5");

        Type(dialog, CObjectRecordDlg::kNameId, "餐椅");
        Type(dialog, CObjectRecordDlg::kWidthId, "0");
        Type(dialog, CObjectRecordDlg::kDepthId, "0");
        Type(dialog, CObjectRecordDlg::kPriceId, "1e9");
        Type(dialog, CObjectRecordDlg::kSerialNumberId, "C-2");
        Type(dialog, CObjectRecordDlg::kVendorId, "木工坊");
        Type(dialog, CObjectRecordDlg::kDescriptionId, "橡木\n兩張");
        // First OK: width and depth are 0, so the first message is shown, the dialog stays modal
        // and the typed texts are left as they are (width still "0").
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kWidthId), "0");

        Type(dialog, CObjectRecordDlg::kWidthId, "52.25");
        // Second OK: the price 1e9 is above 100000000, so the range message follows. The price
        // edit is rewritten with six decimals, which shows the text was parsed as a number.
        Click(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kPriceId), "1000000000.000000");

        Type(dialog, CObjectRecordDlg::kPriceId, "990");
        // Third OK with price 990 is accepted and ends the modal loop with wxID_OK.
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_messages, (std::vector<std::string>{"寬,深,高, 價格不可為負值或0",
                                                    "請輸入介於 0 和 100000000 之間的數字。"}));
    // An accepted OK rewrites the edits with six decimals, so "52.25" comes back as "52.250000".
    EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kWidthId), "52.250000");
    EXPECT_EQ(entry.name, "餐椅");
    EXPECT_EQ(entry.width, 52.25f);
    EXPECT_EQ(entry.depth, 0.0f);
    EXPECT_EQ(entry.price, 990.0f);
    EXPECT_EQ(entry.description, "橡木\n兩張");
    // Height 80.0 comes from the entry, since it was never typed. The eighth column keeps the
    // seeded 3.
    EXPECT_EQ(Rows("select * from QVXModels"),
              std::vector<std::string>{"Chair|餐椅|52.25|0.0|80.0|990.0|橡木\n兩張|C-2|3|木工坊"});
}

TEST_F(ObjectRecordDlgTest, ModelReloadShowsThePackagesTextsButStoresNothingOnCancel) {
    Sql("insert into QVXModels values('box','Old',1,2,3,4,'d','s',3,'v')");
    ModelCatalogEntry entry;
    entry.filePath = PathOf("SModel/box.qvx");
    // A package built with default arguments is written at the entry's path, so the reload button
    // has a file to read.
    WriteFile(entry.filePath, model_test::MakePackage({}));
    entry.name = "Old";
    entry.width = 1.0f;

    CObjectRecordDlg dialog(Folder(), entry, nullptr);
    const int result = RunModal(dialog, [&] {
        // Reload fills name, serial number and price from the package's texts. Width still shows
        // the entry's "1".
        Click(dialog, CObjectRecordDlg::kReloadId);
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kNameId), "方盒");
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kSerialNumberId), "B-1");
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kPriceId), "10");
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kWidthId), "1");
        Click(dialog, wxID_CANCEL);
    });
    // Cancel does not return wxID_OK, and the name typed by reload never reaches the entry or the
    // row.
    EXPECT_NE(result, wxID_OK);
    EXPECT_EQ(entry.name, "Old");
    // The package that reload read stays attached to the entry even after Cancel.
    ASSERT_NE(entry.package, nullptr);
    EXPECT_EQ(entry.package->GetName(), "方盒");
    // The seeded row's name and price (4.0) are untouched.
    EXPECT_EQ(Rows("select Name, Price from QVXModels"), std::vector<std::string>{"Old|4.0"});
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ObjectRecordDlgTest, PhotoRecordHasNoDepthAndAPlainImageIsNotReloaded) {
    // Picture rows in TMaps are keyed by the file name with its extension, unlike the model rows.
    Sql("insert into TMaps values('Pic.bmp','Old',1,2,3,'d','s',4,7,8,'v')");
    PictureCatalogEntry entry;
    entry.filePath = PathOf("STPicture/Pic.bmp");
    // An 8 by 8 BMP is a plain image carrying no record texts.
    WriteFile(entry.filePath, BmpBytes(8, 8));
    entry.name = "海報";
    entry.width = 80.0;
    entry.height = 60.0;

    CObjectRecordDlg dialog(Folder(), entry, nullptr);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetKind(), kObjectRecordPhoto);
        EXPECT_EQ(dialog.FindWindow(CObjectRecordDlg::kReloadId)->GetLabel().utf8_string(),
                  "讀取貼圖檔案資料");
        EXPECT_FALSE(Edit(dialog, CObjectRecordDlg::kDepthId)->IsEnabled());
        Type(dialog, CObjectRecordDlg::kNameId, "大海報");
        // Reloading a plain bitmap leaves the name the user just typed in place.
        Click(dialog, CObjectRecordDlg::kReloadId);
        EXPECT_EQ(TextOf(dialog, CObjectRecordDlg::kNameId), "大海報");
        Type(dialog, CObjectRecordDlg::kHeightId, "90");
        Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(entry.name, "大海報");
    EXPECT_EQ(entry.height, 90.0);
    // Width 80.0 comes from the entry, height 90.0 from the edit, and Rate still reads the seeded
    // 4.
    EXPECT_EQ(Rows("select Name, Width, Height, Price, Rate from TMaps"),
              std::vector<std::string>{"大海報|80.0|90.0|0.0|4"});
    EXPECT_TRUE(m_messages.empty());
}

// The window of the dialog, at any depth, whose label is the text.
template <class Control>
Control* LabelledWindow(wxWindow& parent, const char* utf8) {
    // Depth first: each child is tested before its own descendants, so the first match in child
    // order wins. Returns nullptr when nothing matches.
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child);
            control != nullptr && control->GetLabel().utf8_string() == utf8) {
            return control;
        }
        if (Control* deeper = LabelledWindow<Control>(*child, utf8)) {
            return deeper;
        }
    }
    return nullptr;
}

// Where the toolkit really shows a control, in the dialog's coordinates:
// the toolkit's own placement, as a static box's children lie below its
// caption whatever the window's position says.
wxRect PlacedIn(wxWindow& dialog, GtkWidget* widget) {
    int x = 0;
    int y = 0;
    // Translates the widget's origin into the dialog's own GtkWidget coordinates. The allocated
    // width and height are only meaningful after GTK has laid the widget out.
    gtk_widget_translate_coordinates(widget, dialog.m_widget, 0, 0, &x, &y);
    return {x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
}

// Each size edit stands below the "大小(公分)" box's caption, on one line
// with its label before it.
TEST_F(ObjectRecordDlgTest, TheSizeEditsStandUnderTheirBoxsCaptionAfterTheirLabels) {
    ModelCatalogEntry entry;
    entry.filePath = PathOf("SModel/Chair.qvx");
    CObjectRecordDlg dialog(Folder(), entry, nullptr);
    RunModal(dialog, [&] {
        // Yields up to 20 times until the dialog is on screen, then once more so GTK has allocated
        // sizes before any are read.
        for (int round = 0; round < 20 && !dialog.IsShownOnScreen(); ++round) {
            wxTheApp->Yield();
        }
        wxTheApp->Yield();
        auto* box = LabelledWindow<wxStaticBox>(dialog, "大小(公分)");
        ASSERT_NE(box, nullptr);
        const wxRect caption =
            PlacedIn(dialog, gtk_frame_get_label_widget(GTK_FRAME(box->m_widget)));
        for (const auto& [label, id] : {std::pair{"寬", CObjectRecordDlg::kWidthId},
                                        std::pair{"深", CObjectRecordDlg::kDepthId},
                                        std::pair{"高", CObjectRecordDlg::kHeightId}}) {
            SCOPED_TRACE(label);
            const wxRect edit = PlacedIn(dialog, Edit(dialog, id)->m_widget);
            EXPECT_GT(edit.GetTop(), caption.GetBottom());
            auto* text = LabelledWindow<wxStaticText>(dialog, label);
            ASSERT_NE(text, nullptr);
            const wxRect labelRect = PlacedIn(dialog, text->m_widget);
            // The label ends at or before the edit's left edge, so it stands before the edit on
            // the same row.
            EXPECT_LE(labelRect.GetRight(), edit.GetLeft());
            // Their vertical centres may differ by at most 4 pixels. For example, a 20 px label at
            // top 10 and a 28 px edit at top 6 have centres 20 and 20.
            EXPECT_NEAR(labelRect.GetTop() + labelRect.GetHeight() / 2.0,
                        edit.GetTop() + edit.GetHeight() / 2.0, 4.0);
        }
    });
}

}  // namespace
