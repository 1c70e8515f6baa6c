#include "shell/dialogseams/ColourDialogRunner.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/modalhook.h>

#include <functional>
#include <optional>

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

// The dialog starts on the caller's colour, or on none (black) when the
// caller gives none; its colour on OK is the choice's; Cancel keeps the
// choice as it was; once removed, a choice is cancelled without a dialog.
TEST(ColourDialogRunnerTest, StartsOnTheCallersColourOkGivesTheDialogsAndCancelNone) {
    InstallColourDialog();
    struct Case {
        const char* name;
        std::optional<draw::COLORREF> start;
        wxColour shown;
    };
    const Case cases[] = {
        {"a swatch's colour", draw::Rgb(10, 20, 30), wxColour(10, 20, 30)},
        {"none", std::nullopt, *wxBLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourChoice choice;
        choice.start = c.start;
        choice.colour = draw::Rgb(1, 2, 3);
        {
            ColourAnswer answer([&](wxColourDialog& dialog) {
                EXPECT_EQ(dialog.GetColourData().GetColour(), c.shown);
                return wxID_CANCEL;
            });
            EXPECT_FALSE(RunDialog(choice));
        }
        EXPECT_EQ(choice.colour, draw::Rgb(1, 2, 3));
        {
            ColourAnswer answer([&](wxColourDialog& dialog) {
                EXPECT_EQ(dialog.GetColourData().GetColour(), c.shown);
                return wxID_OK;
            });
            EXPECT_TRUE(RunDialog(choice));
        }
        EXPECT_EQ(choice.colour, draw::Rgb(c.shown.Red(), c.shown.Green(), c.shown.Blue()));
    }
    RemoveColourDialog();
    EXPECT_FALSE(HasDialogRunner<ColourChoice>());
    ColourChoice choice;
    EXPECT_FALSE(RunDialog(choice));
}

}  // namespace
