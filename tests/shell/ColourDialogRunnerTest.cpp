#include "shell/ColourDialogRunner.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/modalhook.h>

#include <functional>

#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"

namespace {

// Answers the toolkit's colour dialog in place of the user.
class ColourAnswer : public wxModalDialogHook {
public:
    explicit ColourAnswer(std::function<int(wxColourDialog&)> answer)
        : m_answer(std::move(answer)) {
        Register();
    }
    ~ColourAnswer() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        auto* colour = dynamic_cast<wxColourDialog*>(dialog);
        if (colour == nullptr) {
            ADD_FAILURE() << "not the colour dialog";
            return wxID_CANCEL;
        }
        return m_answer(*colour);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxColourDialog&)> m_answer;
};

// The dialog starts on no colour of the caller's, and its colour on OK is
// the choice's; Cancel keeps the choice as it was; once removed, a choice
// is cancelled without a dialog.
TEST(ColourDialogRunnerTest, OkGivesTheDialogsColourAndCancelNone) {
    InstallColourDialog();
    ColourChoice choice{draw::Rgb(1, 2, 3)};
    int shown = 0;
    {
        ColourAnswer answer([&](wxColourDialog&) {
            ++shown;
            return wxID_CANCEL;
        });
        EXPECT_FALSE(RunDialog(choice));
    }
    EXPECT_EQ(choice.colour, draw::Rgb(1, 2, 3));
    {
        ColourAnswer answer([&](wxColourDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.GetColourData().GetColour(), *wxBLACK);
            return wxID_OK;
        });
        EXPECT_TRUE(RunDialog(choice));
    }
    EXPECT_EQ(choice.colour, draw::Rgb(0, 0, 0));
    EXPECT_EQ(shown, 2);
    RemoveColourDialog();
    EXPECT_FALSE(HasDialogRunner<ColourChoice>());
    EXPECT_FALSE(RunDialog(choice));
}

}  // namespace
