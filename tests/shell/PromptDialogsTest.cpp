/*
 * Drives the real prompt dialogs without a user. AnsweringHook, a wxModalDialogHook, intercepts
 * each modal dialog as it is entered and returns the result the test's lambda picks, so
 * ShowMessageDialog and ShowFileNameDialog return without blocking. The lambdas also record what
 * each dialog was set up to show. One test instead answers the native GTK box from a GLib timeout
 * so it can measure the box's real width. The last test lets the GTK file chooser run, selects a
 * file through CallAfter and closes the chooser from a timer.
 */
#include "shell/dialogseams/PromptDialogs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>

#include "document/2DLoadDlg.h"
#include "shell/dialogseams/MessageCaptionRoom.h"
#include "support/TempFolder.h"

// Answers every modal dialog in place of the user, so nothing waits for one.
class AnsweringHook : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor tie the hook to its
    // scope, so a hook made inside a loop answers only that round's dialog.
    explicit AnsweringHook(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) {
        Register();
    }
    ~AnsweringHook() override { Unregister(); }

protected:
    // A result other than wxID_NONE ends the dialog at once with that id, and wxID_NONE lets it
    // run modally as usual.
    int Enter(wxDialog* dialog) override { return m_answer(dialog); }

private:
    std::function<int(wxDialog*)> m_answer;
};

TEST(PromptDialogs, MessageBoxShowsTheQuestionAndReturnsTheAnswer) {
    struct Case {
        PromptButtons buttons;
        PromptIcon icon;
        int pressed;
        long style;
        PromptAnswer answer;
    };
    // Each case gives the request's buttons and icon, the button id the hook presses, the wx style
    // bits expected and the answer expected.
    const Case cases[] = {
        {PromptButtons::YesNoCancel, PromptIcon::Question, wxID_CANCEL,
         wxYES_NO | wxCANCEL | wxICON_QUESTION, PromptAnswer::Cancel},
        {PromptButtons::YesNo, PromptIcon::Warning, wxID_YES, wxYES_NO | wxICON_WARNING,
         PromptAnswer::Yes},
        {PromptButtons::YesNo, PromptIcon::Warning, wxID_NO, wxYES_NO | wxICON_WARNING,
         PromptAnswer::No},
        // Escape or the close box on a 是/否 box: neither answer.
        {PromptButtons::YesNo, PromptIcon::Warning, wxID_CANCEL, wxYES_NO | wxICON_WARNING,
         PromptAnswer::Cancel},
        {PromptButtons::Ok, PromptIcon::Error, wxID_OK, wxOK | wxICON_ERROR, PromptAnswer::Ok},
    };
    for (const Case& c : cases) {
        wxString shownText;
        long shownStyle = 0;
        AnsweringHook hook([&](wxDialog* dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            if (box == nullptr) {
                ADD_FAILURE() << "not a message box";
                return static_cast<int>(wxID_CANCEL);
            }
            shownText = box->GetMessage();
            shownStyle = box->GetMessageDialogStyle();
            // Chinese buttons whatever the locale's stock labels are.
            EXPECT_EQ(box->GetYesLabel().utf8_string(), "是");
            EXPECT_EQ(box->GetNoLabel().utf8_string(), "否");
            EXPECT_EQ(box->GetOKLabel().utf8_string(), "確定");
            EXPECT_EQ(box->GetCancelLabel().utf8_string(), "取消");
            return c.pressed;
        });
        const PromptAnswer answer =
            ShowMessageDialog(MessageRequest{"設計案已修改!是否儲存?", c.buttons, c.icon});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(shownText.utf8_string(), "設計案已修改!是否儲存?");
        // Only the button and icon bits are compared, so other style flags the dialog carries do
        // not matter.
        const long buttonsAndIcon = wxOK | wxCANCEL | wxYES_NO | wxICON_MASK;
        EXPECT_EQ(shownStyle & buttonsAndIcon, c.style);
    }
}

TEST(PromptDialogs, AQuestionMayMakeCancelTheDefaultButton) {
    for (bool cancelDefault : {false, true}) {
        long shownStyle = 0;
        AnsweringHook hook([&](wxDialog* dialog) {
            shownStyle = static_cast<wxMessageDialog*>(dialog)->GetMessageDialogStyle();
            return static_cast<int>(wxID_OK);
        });
        MessageRequest request{"確定刪除  ", PromptButtons::OkCancel, PromptIcon::Question};
        request.cancelDefault = cancelDefault;
        EXPECT_EQ(ShowMessageDialog(request), PromptAnswer::Ok);
        // cancelDefault in the request maps to the wxCANCEL_DEFAULT style bit.
        EXPECT_EQ((shownStyle & wxCANCEL_DEFAULT) != 0, cancelDefault);
    }
}

// The box GTK shows for a short question: wide enough for the title bar to
// show the caption whole beside its buttons.
TEST(PromptDialogs, AShortQuestionsBoxHasRoomForItsCaption) {
    struct Shown {
        int width = 0;
        int captionWidth = 0;
        int looks = 0;
    } shown;
    // The GLib timeout fires every 50 ms inside the loop that runs while the modal box is shown.
    // It finds the mapped message dialog, measures the box's width and the pixel width of its
    // title through a Pango layout, and answers No once the room is there or after 40 looks.
    const guint answer = g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            GList* windows = gtk_window_list_toplevels();
            bool answered = false;
            for (GList* node = windows; node != nullptr && !answered; node = node->next) {
                if (!GTK_IS_MESSAGE_DIALOG(node->data) ||
                    !gtk_widget_get_mapped(GTK_WIDGET(node->data))) {
                    continue;
                }
                auto* box = GTK_WINDOW(node->data);
                auto* result = static_cast<Shown*>(data);
                gtk_window_get_size(box, &result->width, nullptr);
                PangoLayout* layout =
                    gtk_widget_create_pango_layout(GTK_WIDGET(box), gtk_window_get_title(box));
                pango_layout_get_pixel_size(layout, &result->captionWidth, nullptr);
                g_object_unref(layout);
                // A loaded machine applies the box's size a moment after
                // mapping it: the box is answered once it has its width, or
                // after two seconds of looking.
                if (result->width >= result->captionWidth + CMessageCaptionRoom::kTitleBarButtons ||
                    ++result->looks >= 40) {
                    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
                    answered = true;
                }
                break;
            }
            g_list_free(windows);
            // Removing the source after the answer stops the polling. Until then it keeps running.
            return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        },
        &shown);
    EXPECT_EQ(ShowMessageDialog(
                  MessageRequest{"確定刪除牆?", PromptButtons::YesNo, PromptIcon::Question}),
              PromptAnswer::No);
    // If the box was never measured, the timeout is still installed. It is removed here so it
    // cannot later write into shown after this test returns.
    if (shown.width == 0) {
        g_source_remove(answer);
    }
    ASSERT_GT(shown.captionWidth, 0);
    EXPECT_GE(shown.width, shown.captionWidth + CMessageCaptionRoom::kTitleBarButtons);
}

// The chosen path itself comes from the GTK chooser, which only a user fills.
TEST(PromptDialogs, SaveDialogProposesTheNameWithTheFilter) {
    wxString wildcard;
    wxString proposed;
    wxString folder;
    wxString title;
    long style = 0;
    AnsweringHook hook([&](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (files == nullptr) {
            ADD_FAILURE() << "not a file dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        title = files->GetMessage();
        wildcard = files->GetWildcard();
        proposed = files->GetFilename();
        folder = files->GetDirectory();
        style = files->GetWindowStyle();
        return static_cast<int>(wxID_CANCEL);
    });
    // The filter ends in "||", and the wildcard the chooser receives has those trailing bars
    // stripped. The hook cancels, so no name comes back.
    FileNameRequest request;
    request.save = true;
    request.filter = "txt File (*.txt)|*.txt||";
    request.defaultName = "missfile.txt";
    request.folder = "/tmp";

    EXPECT_EQ(ShowFileNameDialog(request), std::nullopt);
    EXPECT_EQ(wildcard.utf8_string(), "txt File (*.txt)|*.txt");
    EXPECT_EQ(proposed.utf8_string(), "missfile.txt");
    EXPECT_EQ(folder.utf8_string(), "/tmp");
    EXPECT_EQ(title.utf8_string(), "另存新檔");
    EXPECT_TRUE(style & wxFD_SAVE);
    // The save chooser asks before replacing an existing file.
    EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
}

TEST(PromptDialogs, OpenDialogWithoutAChosenFileGivesNothing) {
    // Both Cancel and OK give nullopt, since no file is ever chosen. The open chooser always
    // requires the file to exist.
    for (int pressed : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK)}) {
        long style = 0;
        wxString title;
        AnsweringHook hook([&](wxDialog* dialog) {
            style = dialog->GetWindowStyle();
            title = static_cast<wxFileDialog*>(dialog)->GetMessage();
            return pressed;
        });
        EXPECT_EQ(ShowFileNameDialog(FileNameRequest{}), std::nullopt);
        EXPECT_TRUE(style & wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(title.utf8_string(), "開啟舊檔");
    }
}

// The file chooser itself, shown: its extras follow the file it selects.
TEST(PromptDialogs, TheFileDialogsExtrasFollowItsSelection) {
    TempFolder folder;
    const std::string picked =
        folder
            .Write("door.dxf",
                   "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1\n 20\n1\n  0\nENDSEC\n  "
                   "0\nEOF\n")
            .string();
    C2DLoadDlg extras(true, "", "DXF (*.dxf)|*.dxf||");
    bool panelShown = false;
    std::unique_ptr<wxTimer> timer;
    AnsweringHook hook([&](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        EXPECT_NE(files, nullptr);
        if (files == nullptr) {
            return static_cast<int>(wxID_CANCEL);
        }
        // Returning wxID_NONE lets the chooser run modally. The queued call sets the path once its
        // loop runs, then a 50 ms timer waits until the extras report the picked path, or until 10
        // seconds pass, before ending with Cancel.
        files->CallAfter([&, files] {
            files->SetPath(wxString::FromUTF8(picked));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            timer = std::make_unique<wxTimer>();
            timer->Bind(wxEVT_TIMER, [&, files, deadline](wxTimerEvent&) {
                // Records whether the chooser carries an extra control panel.
                panelShown = files->GetExtraControl() != nullptr;
                if (extras.GetPickedPath() == picked ||
                    std::chrono::steady_clock::now() > deadline) {
                    timer->Stop();
                    files->EndModal(wxID_CANCEL);
                }
            });
            timer->Start(50);
        });
        return static_cast<int>(wxID_NONE);
    });
    // Installs the real ShowFileNameDialog as the file-name handler for this scope, so DoModal
    // reaches the actual chooser.
    const CScopedPromptHandlers real({}, ShowFileNameDialog);
    // The chooser ends with Cancel, so DoModal gives nothing, yet the extras still kept the path
    // the chooser selected.
    EXPECT_EQ(extras.DoModal(folder.Path().string()), std::nullopt);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(extras.GetPickedPath(), picked);
}
