#include "shell/dialogs/FontChoiceDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/DialogSeam.h"
#include "objects/LogFontFields.h"

#include "support/GuiEventLoop.h"
#include "support/RecordedMessages.h"

namespace {

constexpr draw::COLORREF kBlue = draw::Rgb(0, 0, 255);

LogFontRecord DejaVuAt(int32_t height) {
    LogFontRecord font{};
    font.height = height;
    font.weight = 400;
    font.charSet = 136;
    EXPECT_TRUE(SetLogFontFaceName(font, "DejaVu Sans"));
    return font;
}

template <class Control>
Control& ControlOf(wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << id;
        std::abort();
    }
    return *control;
}

void ClickOk(wxDialog& dialog) {
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(event);
}

// The controls start on the record, its size read at 96 pixels per inch;
// OK writes the size, weight, colour and both boxes back and keeps the
// fields the picker does not show.
TEST(FontChoiceDlgTest, OkWritesTheChosenFontAtNinetySixPixelsPerInch) {
    FontChoice choice{DejaVuAt(-16), kBlue};
    choice.font.strikeOut = 1;
    CFontChoiceDlg dialog(choice, nullptr);
    const int result = RunModal(dialog, [&] {
        auto& picker = ControlOf<wxFontPickerCtrl>(dialog, CFontChoiceDlg::kFontPickerId);
        EXPECT_EQ(picker.GetSelectedFont().GetPointSize(), 12);
        EXPECT_EQ(picker.GetSelectedFont().GetFaceName().utf8_string(), "DejaVu Sans");
        EXPECT_FALSE(ControlOf<wxCheckBox>(dialog, CFontChoiceDlg::kUnderlineId).GetValue());
        EXPECT_TRUE(ControlOf<wxCheckBox>(dialog, CFontChoiceDlg::kStrikeOutId).GetValue());
        EXPECT_EQ(ControlOf<wxColourPickerCtrl>(dialog, CFontChoiceDlg::kColourPickerId)
                      .GetColour()
                      .Blue(),
                  255);
        wxFont bigger = picker.GetSelectedFont();
        bigger.SetPointSize(18);
        bigger.SetWeight(wxFONTWEIGHT_BOLD);
        picker.SetSelectedFont(bigger);
        ControlOf<wxCheckBox>(dialog, CFontChoiceDlg::kUnderlineId).SetValue(true);
        ControlOf<wxColourPickerCtrl>(dialog, CFontChoiceDlg::kColourPickerId)
            .SetColour(wxColour(10, 20, 30));
        ClickOk(dialog);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(choice.font.height, -24);
    EXPECT_EQ(choice.font.weight, 700);
    EXPECT_EQ(choice.font.underline, 1);
    EXPECT_EQ(choice.font.strikeOut, 1);
    EXPECT_EQ(choice.font.charSet, 136);
    EXPECT_EQ(LogFontFaceName(choice.font), "DejaVu Sans");
    EXPECT_EQ(choice.colour, draw::Rgb(10, 20, 30));
}

// Without effects the dialog shows no colour, underline or strike-out, and
// OK gives them back as they came while it writes the size.
TEST(FontChoiceDlgTest, WithoutEffectsOkKeepsTheColourUnderlineAndStrikeOut) {
    FontChoice choice{DejaVuAt(-16), kBlue};
    choice.font.underline = 1;
    choice.effects = false;
    CFontChoiceDlg dialog(choice, nullptr);
    const int result = RunModal(dialog, [&] {
        for (const int id : {CFontChoiceDlg::kColourPickerId, CFontChoiceDlg::kUnderlineId,
                             CFontChoiceDlg::kStrikeOutId}) {
            EXPECT_EQ(dialog.FindWindow(id), nullptr) << id;
        }
        auto& picker = ControlOf<wxFontPickerCtrl>(dialog, CFontChoiceDlg::kFontPickerId);
        wxFont bigger = picker.GetSelectedFont();
        bigger.SetPointSize(18);
        picker.SetSelectedFont(bigger);
        ClickOk(dialog);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(choice.font.height, -24);
    EXPECT_EQ(choice.font.underline, 1);
    EXPECT_EQ(choice.font.strikeOut, 0);
    EXPECT_EQ(choice.colour, kBlue);
}

// A Windows face opens on the installed face that draws it, which the
// picker can name; OK on it keeps the record's own name, byte for byte,
// while another face picked is written.
TEST(FontChoiceDlgTest, AWindowsFaceOpensOnItsStandInAndOkOnItKeepsItsName) {
    FontChoice choice{DejaVuAt(-16), kBlue};
    ASSERT_TRUE(SetLogFontFaceName(choice.font, "Times New Roman"));
    const LogFontRecord before = choice.font;
    CFontChoiceDlg dialog(choice, nullptr);
    const int result = RunModal(dialog, [&] {
        auto& picker = ControlOf<wxFontPickerCtrl>(dialog, CFontChoiceDlg::kFontPickerId);
        EXPECT_EQ(picker.GetSelectedFont().GetFaceName().utf8_string(), "Liberation Serif");
        ClickOk(dialog);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(std::memcmp(choice.font.faceName, before.faceName, sizeof(before.faceName)), 0)
        << LogFontFaceName(choice.font);

    const CFontChoiceDlg::PickedFont other{"DejaVu Sans", 12, 400, false, false, false, kBlue};
    ASSERT_TRUE(CFontChoiceDlg::MakeChoice(other, choice, "Liberation Serif"));
    EXPECT_EQ(LogFontFaceName(choice.font), "DejaVu Sans");
}

// A face the design file could not name is refused with a message and the
// choice stays as it was.
TEST(FontChoiceDlgTest, AFaceNameWithoutACp950FormIsRefused) {
    FontChoice choice{DejaVuAt(-16), kBlue};
    const FontChoice before = choice;
    const CFontChoiceDlg::PickedFont thai{"Sarabun \xE0\xB8\x81", 18, 700, false, true, false,
                                          draw::Rgb(255, 0, 0)};
    RecordedMessages messages;
    EXPECT_FALSE(CFontChoiceDlg::MakeChoice(thai, choice, "DejaVu Sans"));
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(choice.font.height, before.font.height);
    EXPECT_EQ(choice.font.underline, 0);
    EXPECT_EQ(choice.colour, kBlue);
}

}  // namespace
