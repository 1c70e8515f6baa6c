// The design-file dialogs in the running program: a room saved through the
// save dialog is browsed in the open dialog with "檔案資訊檢視" ticked. The
// toolkit's file chooser is left out: the test answers the file request and
// drives the dialog's own panel as the chooser's selection would.

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>

#include "RoomProgramFixture.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignSaveDlg.h"
#include "foundation/FileDialogExtras.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/DesignOpenPanel.h"
#include "shell/DesignSavePanel.h"
#include "shell/FileDialogExtrasPanel.h"
#include "shell/FileDialogExtrasPanels.h"

namespace {

using namespace room_program;

// The panel a file dialog would show for the request, in a dialog of its
// own that the test never shows modally.
class ExtrasHost {
public:
    explicit ExtrasHost(const FileNameRequest& request)
        : m_dialog(new wxDialog(wxTheApp->GetTopWindow(), wxID_ANY, "extras")) {
        EXPECT_NE(request.extras, nullptr);
        if (request.extras != nullptr) {
            m_panel = dynamic_cast<CFileDialogExtrasPanel*>(
                CreateFileDialogExtrasPanel(m_dialog, *request.extras));
        }
        EXPECT_NE(m_panel, nullptr);
    }
    ~ExtrasHost() { m_dialog->Destroy(); }
    ExtrasHost(const ExtrasHost&) = delete;
    ExtrasHost& operator=(const ExtrasHost&) = delete;

    void Select(const std::string& path) { m_panel->OnDialogSelection(path, 0); }

    template <class Window>
    Window* Find(int id) {
        return dynamic_cast<Window*>(m_panel->FindWindow(id));
    }

    void Tick(int id) {
        auto* box = Find<wxCheckBox>(id);
        ASSERT_NE(box, nullptr);
        box->SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(1);
        box->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<std::string> Lines(int id) {
        std::vector<std::string> lines;
        auto* list = Find<wxListBox>(id);
        for (unsigned i = 0; list != nullptr && i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i).utf8_string());
        }
        return lines;
    }

private:
    wxDialog* m_dialog;
    CFileDialogExtrasPanel* m_panel = nullptr;
};

class DesignFileDialogsProgramTest : public RoomProgramTest {
protected:
    // Saves the open design as a new file through the save dialog.
    void SaveAs(const std::filesystem::path& path) {
        int asked = 0;
        CScopedPromptHandlers answers(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            [&](const FileNameRequest& request) -> std::optional<std::string> {
                ++asked;
                ExtrasHost host(request);
                EXPECT_NE(host.Find<wxChoice>(CDesignSavePanel::kGroupComboId), nullptr);
                auto* box = host.Find<wxCheckBox>(CDesignSavePanel::kCheckId);
                EXPECT_NE(box, nullptr);
                if (box != nullptr) {
                    EXPECT_EQ(box->IsEnabled(),
                              dynamic_cast<CDesignSaveDlg&>(*request.extras).IsCheckEnabled());
                }
                return path.string();
            });
        ASSERT_TRUE(view->SaveDesign(0)) << Messages();
        EXPECT_EQ(asked, 1);
    }
};

}  // namespace

TEST_F(DesignFileDialogsProgramTest, BrowsingASavedRoomPreviewsItWhileTheOpenDesignKeepsItsPath) {
    const std::filesystem::path browsed = user.Path() / "browsed.dg6";
    const std::filesystem::path open = user.Path() / "open.dg6";
    doc->Settings().showName = "明亮客廳";
    doc->Settings().designer = "王小明";
    doc->Settings().intro =
        "採光良好的客廳，沙發面向電視牆，角落擺放綠色植物與立燈，營造溫暖的氣氛。";
    ASSERT_NO_FATAL_FAILURE(SaveAs(browsed));
    ASSERT_TRUE(std::filesystem::exists(user.Path() / "browsed.bmp"));
    doc->Settings().showName = "開著的設計";
    doc->Settings().designer = "李";
    ASSERT_NO_FATAL_FAILURE(SaveAs(open));
    ASSERT_EQ(doc->GetDesignPath(), open.string());

    std::vector<std::string> lines;
    std::vector<std::string> placeholder;
    bool pictureShown = false;
    bool listEnabled = false;
    std::string pathWhileBrowsing;
    CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) -> std::optional<std::string> {
            ExtrasHost host(request);
            placeholder = host.Lines(CDesignOpenPanel::kInfoListId);
            host.Select(browsed.string());
            host.Tick(CDesignOpenPanel::kInfoCheckId);
            lines = host.Lines(CDesignOpenPanel::kInfoListId);
            listEnabled = host.Find<wxListBox>(CDesignOpenPanel::kInfoListId)->IsEnabled();
            // The preview paints the room's picture over the grey area.
            auto& dialog = dynamic_cast<CDesignOpenDlg&>(*request.extras);
            const draw::Rect area = dialog.GetPreviewRect();
            draw::ImageDrawContext preview(area.Width(), area.Height());
            dialog.OnPaint(preview);
            const draw::COLORREF grey = draw::Rgb(192, 192, 192);
            pictureShown = dialog.GetPreviewPicture().HasImage() && !area.IsEmpty() &&
                           preview.GetPixel(area.Width() / 2, area.Height() / 2) != grey;
            pathWhileBrowsing = doc->GetDesignPath();
            return std::nullopt;
        });
    EXPECT_FALSE(frame->GetCommands().OpenDesignFromDialog());

    EXPECT_EQ(placeholder, std::vector<std::string>{"設計案資訊顯示區"});
    ASSERT_GE(lines.size(), 3u) << Messages();
    EXPECT_EQ(lines[0], "明亮客廳");
    EXPECT_EQ(lines[1], "王小明");
    std::string intro;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        intro += lines[i];
    }
    EXPECT_EQ(intro, "採光良好的客廳，沙發面向電視牆，角落擺放綠色植物與立燈，營造溫暖的氣氛。");
    EXPECT_TRUE(listEnabled);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(pathWhileBrowsing, open.string());
    EXPECT_EQ(doc->GetDesignPath(), open.string());
    EXPECT_EQ(doc->Settings().showName, "開著的設計");
    EXPECT_EQ(doc->Settings().designer, "李");
    EXPECT_TRUE(messages.empty()) << Messages();
}
