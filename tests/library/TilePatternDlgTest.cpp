/*
 * Runs CTilePatternDlg beside the real texture browser of a starter-library document and drives
 * both with synthetic mouse, button, choice and scroll events. The fixture makes a small shown
 * frame that parents both the browsers and the editor dialog. Tests show the browser, pick a
 * category, move the editor to the browser's right and Settle, so every window has a screen
 * position before points are converted between canvas, dialog and cell coordinates. Results are
 * read from the editor's pattern, its scroll state and its edits by id, and prompt texts land in
 * m_messages.
 */
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>

#include <wx/radiobut.h>
#include "StarterLibraryDocument.h"
#include "document/HousDoc.h"
#include "foundation/TextFormat.h"
#include "library/tiles/TilePatternEditor.h"
#include "library/ui/LibraryBrowsers.h"
#include "library/ui/SpellView.h"
#include "library/ui/TextureBrowserDlg.h"
#include "library/ui/ThumbnailCell.h"
#include "library/ui/TilePatternDlg.h"
#include "platform/image/Image.h"
#include "support/ControlEvents.h"

namespace {

using namespace starter_library_test;
using Dlg = CTilePatternDlg;

// The real texture browser and the editor side by side, as a user has them.
class TilePatternDlgTest : public StarterLibraryDocumentTest {
protected:
    void SetUp() override {
        StarterLibraryDocumentTest::SetUp();
        // If the base setup already failed, no windows are built; TearDown copes with a null
        // frame.
        if (HasFatalFailure()) {
            return;
        }
        // The frame is shown so that the windows made with it as parent can be mapped and placed
        // on screen.
        m_frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(100, 100));
        m_frame->Show();
        m_browsers = std::make_unique<CLibraryBrowsers>(*m_doc, m_frame);
        // The editor takes the document's placement. The fixture never deletes it; it is parented
        // to m_frame.
        m_editor = new CTilePatternDlg(m_frame, m_doc->GetPlacement());
    }

    void TearDown() override {
        // The browsers were made with m_frame, so they are released before the frame is destroyed.
        m_browsers.reset();
        if (m_frame != nullptr) {
            m_frame->Destroy();
        }
        StarterLibraryDocumentTest::TearDown();
    }

    // Presses the browser's cell, moves over the canvas point and lets go
    // there: the cell holds the pointer throughout.
    void DragCellOntoCanvas(CThumbnailCell& cell, const wxPoint& canvasPoint) {
        CSpellView& view = *m_editor->GetView();
        // The canvas point goes through screen coordinates into the cell's client coordinates,
        // because every event of the drag is sent to the cell.
        const wxPoint at = cell.ScreenToClient(view.ClientToScreen(canvasPoint));
        // The press lands at a fixed point inside the thumbnail cell.
        SendMouse(cell, wxEVT_LEFT_DOWN, wxPoint(20, 20));
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(&cell);
        motion.SetPosition(at);
        // Setting m_leftDown marks the motion as a drag with the button held.
        motion.m_leftDown = true;
        cell.GetEventHandler()->ProcessEvent(motion);
        SendMouse(cell, wxEVT_LEFT_UP, at);
        Settle();
    }

    std::string Text(int id) {
        // The cast is unchecked, so the id must name a text edit of the editor.
        return static_cast<wxTextCtrl*>(m_editor->FindWindow(id))->GetValue().utf8_string();
    }

    wxFrame* m_frame = nullptr;
    std::unique_ptr<CLibraryBrowsers> m_browsers;
    CTilePatternDlg* m_editor = nullptr;
};

TEST_F(TilePatternDlgTest, TwoTexturesDraggedInComposeAndSaveAsOneBitmap) {
    CTextureBrowserDlg& browser = m_browsers->ShowTextureBrowser();
    browser.Move(0, 0);
    Settle();
    ShowCategory(browser, "木紋");
    ASSERT_GT(browser.GetEntryCount(), 1);
    m_editor->Move(browser.GetScreenRect().GetRight() + 10, 0);
    m_editor->Show();
    Settle();

    tiles::CTilePatternEditor& editor = m_editor->GetEditor();
    // The first texture is dropped at the canvas origin, so its tile starts at 0,0.
    DragCellOntoCanvas(Cell(browser, 0), wxPoint(0, 0));
    ASSERT_EQ(editor.Pattern().Tiles().size(), 1u);
    const int right = editor.Pattern().Tiles()[0]->rect.right;
    ASSERT_LT(right, 300);
    DragCellOntoCanvas(Cell(browser, 1), wxPoint(right, 0));
    ASSERT_EQ(editor.Pattern().Tiles().size(), 2u);
    // The second drop at x = right makes its tile start exactly where the first one ends.
    EXPECT_EQ(editor.Pattern().Tiles()[1]->rect.left, right);
    // Dropping into the editor leaves no texture pending for placement in the document.
    EXPECT_TRUE(m_doc->GetPlacement().pendingTexturePath.empty());
    EXPECT_TRUE(m_messages.empty());

    const auto [w, h] = editor.Pattern().GetPatternSize();
    Click(*m_editor, Dlg::kHalf);
    // "Half" writes half the pattern width with one decimal. For example, a width of 25 gives
    // "12.5".
    EXPECT_EQ(Text(Dlg::kOffset), FormatString("%.1f", w * 0.5f));

    const std::filesystem::path saved = m_folder.Path() / "拼花.bmp";
    {
        // While these handlers are in scope, messages are recorded and answered Ok. The save-name
        // request must offer "test.bmp" and is answered with a path in the test folder.
        CScopedPromptHandlers answers(
            [this](const MessageRequest& request) {
                m_messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            [&saved](const FileNameRequest& request) -> std::optional<std::string> {
                EXPECT_EQ(request.defaultName, "test.bmp");
                return saved.string();
            });
        Click(*m_editor, Dlg::kSave);
    }
    image::CImage bitmap;
    ASSERT_TRUE(bitmap.Load(saved.string()));
    // The saved bitmap has ten pixels per pattern unit. For example, a 30 by 20 pattern is saved
    // as 300 by 200.
    EXPECT_EQ(bitmap.GetWidth(), static_cast<int>(w * 10));
    EXPECT_EQ(bitmap.GetHeight(), static_cast<int>(h * 10));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(TilePatternDlgTest, ATextureLetGoLeftOfTheCanvasStopsAtItsEdge) {
    CTextureBrowserDlg& browser = m_browsers->ShowTextureBrowser();
    browser.Move(0, 0);
    Settle();
    ShowCategory(browser, "木紋");
    m_editor->Move(browser.GetScreenRect().GetRight() + 10, 0);
    m_editor->Show();
    Settle();

    CThumbnailCell& cell = Cell(browser, 0);
    const wxPoint screen = m_editor->GetView()->ClientToScreen(wxPoint(-4, 100));
    // The point 4 pixels left of the canvas must still lie inside the dialog's client area, so the
    // release lands on the dialog and not outside it.
    ASSERT_GE(m_editor->ScreenToClient(screen).x, 0);
    const wxPoint at = cell.ScreenToClient(screen);
    SendMouse(cell, wxEVT_LEFT_DOWN, wxPoint(20, 20));
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(&cell);
    motion.SetPosition(at);
    motion.m_leftDown = true;
    cell.GetEventHandler()->ProcessEvent(motion);
    // While the drag is still under way, the X edit already shows the point clamped to the canvas
    // edge.
    EXPECT_EQ(Text(Dlg::kTileX), "0");
    SendMouse(cell, wxEVT_LEFT_UP, at);
    Settle();

    const auto& placed = m_editor->GetEditor().Pattern().Tiles();
    ASSERT_EQ(placed.size(), 1u);
    // Letting go left of the canvas places the tile at x 0, with y kept at 100.
    EXPECT_EQ(placed[0]->rect.left, 0);
    EXPECT_EQ(placed[0]->rect.top, 100);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(TilePatternDlgTest, ThePointerLeftOfOrAboveTheCanvasReadsAsItsEdge) {
    m_editor->Show();
    Settle();
    const auto moveTo = [this](const wxPoint& canvasPoint) {
        const wxPoint at =
            m_editor->ScreenToClient(m_editor->GetView()->ClientToScreen(canvasPoint));
        // The motion goes to the dialog itself, with the canvas point converted into dialog client
        // coordinates.
        SendMouse(*m_editor, wxEVT_MOTION, at);
    };
    moveTo(wxPoint(-3, 120));
    EXPECT_EQ(Text(Dlg::kTileX), "0");
    EXPECT_EQ(Text(Dlg::kTileY), "120");
    moveTo(wxPoint(75, -3));
    EXPECT_EQ(Text(Dlg::kTileX), "75");
    EXPECT_EQ(Text(Dlg::kTileY), "0");
}

TEST_F(TilePatternDlgTest, ZoomShowsScrollBarsThatMoveTheCanvasAndUnusedControlsAreDisabled) {
    m_editor->Show();
    Settle();
    // Loading and both sizing choices are disabled in this dialog.
    for (int id : {Dlg::kLoad, Dlg::kSizeAuto, Dlg::kSizeManual}) {
        EXPECT_FALSE(m_editor->FindWindow(id)->IsEnabled()) << id;
    }
    auto* horizontal = static_cast<wxScrollBar*>(m_editor->FindWindow(Dlg::kHorizontalScroll));
    auto* vertical = static_cast<wxScrollBar*>(m_editor->FindWindow(Dlg::kVerticalScroll));
    // At the opening zoom the canvas needs no scrolling, so the horizontal bar is hidden.
    EXPECT_FALSE(horizontal->IsShown());

    auto* zoom = static_cast<wxChoice*>(m_editor->FindWindow(Dlg::kZoom));
    zoom->SetSelection(1);
    // SetSelection emits no event, so the choice event is sent by hand.
    Send(*m_editor, Dlg::kZoom, wxEVT_CHOICE);
    EXPECT_TRUE(horizontal->IsShown());
    EXPECT_TRUE(vertical->IsShown());
    // After the zoom change the view is 800 and the bar can move over 400 positions (range minus
    // thumb).
    EXPECT_EQ(horizontal->GetRange() - horizontal->GetThumbSize(), 400);
    EXPECT_EQ(m_editor->GetEditor().ViewSize(), 800);

    horizontal->SetThumbPosition(150);
    wxScrollEvent scroll(wxEVT_SCROLL_CHANGED, Dlg::kHorizontalScroll, 150, wxHORIZONTAL);
    scroll.SetEventObject(horizontal);
    // SetThumbPosition emits no event either; the scroll event delivered here is what moves the
    // editor's ScrollX to 150.
    horizontal->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(m_editor->GetEditor().ScrollX(), 150);

    // The diagonal arrangement trades the offset controls for "下一個".
    EXPECT_FALSE(m_editor->FindWindow(Dlg::kNext)->IsEnabled());
    static_cast<wxRadioButton*>(m_editor->FindWindow(Dlg::kArrangeDiagonal))->SetValue(true);
    Send(*m_editor, Dlg::kArrangeDiagonal, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(m_editor->FindWindow(Dlg::kNext)->IsEnabled());
    EXPECT_FALSE(m_editor->FindWindow(Dlg::kHalf)->IsEnabled());
}

}  // namespace
