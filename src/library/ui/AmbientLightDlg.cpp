/*
 * Shows a modal wxWidgets dialog for a CAmbientLightPage. Each of three colour components gets a
 * slider (0–255) and a text field, and two checkboxes and a default button sit below; every
 * control forwards its change to the page. The page holds the values and rules, and the dialog
 * copies them back into its controls after a change. InstallAmbientLightDialog registers
 * RunAmbientLightDialog as the runner for such page requests, and RemoveAmbientLightDialog clears
 * it.
 */
#include "library/ui/AmbientLightDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "foundation/DialogSeam.h"
#include "foundation/wx/DialogParent.h"
#include "library/AmbientLightPage.h"

namespace {

// Child window ids, index k matching component k; Slider and Edit find the controls by these ids,
// so each control must be created with its id.
constexpr std::array<int, 3> kSliderIds = {1017, 1019, 1021};
constexpr std::array<int, 3> kEditIds = {1018, 1020, 1022};
constexpr int kShowAtOnceId = 1023;
constexpr int kSyncId = 1043;
constexpr int kDefaultId = 1196;

class CAmbientLightDlg : public wxDialog {
public:
    CAmbientLightDlg(wxWindow* parent, CAmbientLightPage& page);

private:
    wxSlider* Slider(int k) { return static_cast<wxSlider*>(FindWindow(kSliderIds[k])); }
    wxTextCtrl* Edit(int k) { return static_cast<wxTextCtrl*>(FindWindow(kEditIds[k])); }
    // The page's values into the sliders, and the edits but the one typed in.
    void ShowValues(int typedIn = -1);
    // The three texts in component order, as Ok checks them.
    std::array<std::string, 3> Texts() {
        return {Edit(0)->GetValue().utf8_string(), Edit(1)->GetValue().utf8_string(),
                Edit(2)->GetValue().utf8_string()};
    }

    CAmbientLightPage& m_page;
};

CAmbientLightDlg::CAmbientLightDlg(wxWindow* parent, CAmbientLightPage& page)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("設定環境光源")), m_page(page) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    const std::array<const char*, 3> labels = {"紅", "綠", "藍"};
    for (int k = 0; k < 3; ++k) {
        const auto component = static_cast<CAmbientLightPage::Component>(k);
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(labels[k])), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* slider =
            new wxSlider(this, kSliderIds[k], page.Get(component), 0, 255, wxDefaultPosition,
                         wxSize(220, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
        slider->SetTickFreq(128);
        grid->Add(slider);
        auto* edit = new wxTextCtrl(this, kEditIds[k], page.GetText(component), wxDefaultPosition,
                                    wxSize(50, -1));
        grid->Add(edit);
        // A slider move updates the page, then every slider and field is refreshed from the page.
        slider->Bind(wxEVT_SLIDER, [this, component, slider](wxCommandEvent&) {
            m_page.SliderMoved(component, slider->GetValue());
            ShowValues();
        });
        // Only a text the page accepts refreshes the other controls; the field typed in is left
        // untouched, so its text and caret stay as typed.
        edit->Bind(wxEVT_TEXT, [this, component, edit, k](wxCommandEvent&) {
            if (m_page.TextChanged(component, edit->GetValue().utf8_string())) {
                ShowValues(k);
            }
        });
    }
    top->Add(grid, 0, wxALL, 8);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    auto* showAtOnce = new wxCheckBox(this, kShowAtOnceId, wxString::FromUTF8("立即顯示"));
    showAtOnce->SetValue(page.GetShowAtOnce());
    showAtOnce->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent& event) { m_page.SetShowAtOnce(event.IsChecked()); });
    auto* sync = new wxCheckBox(this, kSyncId, wxString::FromUTF8("同步"));
    sync->SetValue(page.GetSync());
    sync->Bind(wxEVT_CHECKBOX,
               [this](wxCommandEvent& event) { m_page.SetSync(event.IsChecked()); });
    auto* asDefault = new wxButton(this, kDefaultId, wxString::FromUTF8("設成預設值"));
    asDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.SetAsDefault(); });
    boxes->Add(showAtOnce, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    boxes->Add(sync, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    boxes->Add(asDefault);
    top->Add(boxes, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The dialog stays open when the page refuses the texts.
            if (m_page.Ok(Texts())) {
                EndModal(wxID_OK);
            }
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            m_page.Cancel();
            EndModal(wxID_CANCEL);
        },
        wxID_CANCEL);
    // Closing the window cancels just as the Cancel button does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        m_page.Cancel();
        EndModal(wxID_CANCEL);
    });
}

void CAmbientLightDlg::ShowValues(int typedIn) {
    for (int k = 0; k < 3; ++k) {
        const auto component = static_cast<CAmbientLightPage::Component>(k);
        Slider(k)->SetValue(m_page.Get(component));
        if (k != typedIn) {
            // ChangeValue, unlike SetValue, sends no text event, so refreshing a field does not
            // loop back into TextChanged.
            Edit(k)->ChangeValue(m_page.GetText(component));
        }
    }
}

bool RunAmbientLightDialog(CAmbientLightPage& page) {
    CAmbientLightDlg dialog(SeamDialogParent(), page);
    // True only when OK closed the dialog, which needs the page to accept the texts.
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace

void InstallAmbientLightDialog() {
    SetDialogRunner<CAmbientLightPage>(RunAmbientLightDialog);
}

void RemoveAmbientLightDialog() {
    SetDialogRunner<CAmbientLightPage>({});
}
