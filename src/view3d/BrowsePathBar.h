#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <array>
#include <filesystem>
#include <optional>

#include "view3d/BrowsePathRules.h"

class wxCheckBox;
class wxSlider;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class CBrowsePathSlot;

// The modeless walk-through path bar: seven thumbnail frames of the browse
// points, the seconds of the selected one, and the buttons that add, play,
// save and export the path. Its rules are CBrowsePathRules; the bar only
// shows them and plays on its own timer.
class CBrowsePathBar : public wxDialog, private IBrowsePathBarWindow {
public:
    static constexpr int kDialogId = 600;

    // The point menu opens on owner, which answers its commands.
    CBrowsePathBar(wxWindow* owner, IBrowsePathScene& scene, std::filesystem::path thumbFolder);
    ~CBrowsePathBar() override;

    bool Show(bool show = true) override;
    CBrowsePathRules& GetRules() { return m_rules; }
    void SetVideoExport(CBrowsePathRules::VideoExport exporter);

    void ToggleFixedPointPlay() { m_rules.ToggleFixedPointPlay(); }
    bool IsPlayTimerRunning() const { return m_timer.IsRunning(); }

    // What a slot shows; null while its frame holds no point.
    const wxBitmap* GetSlotBitmap(int slot) const;

    // Mouse events of a frame (slot) or of the bar around them (none).
    void OnSlotMouse(std::optional<int> slot, wxMouseEvent& event);

private:
    void CreateControls();
    void BindControls();
    void OnTimer(wxTimerEvent& event);
    void OnSecondsText();
    void OnSpin(int delta);
    void OpenPointMenu();

    // IBrowsePathBarWindow
    void StartPlayTimer(int milliseconds) override;
    void StopPlayTimer() override;
    void ReloadThumbnails() override;
    void RefreshBar() override;
    void SetBarTitle(const std::string& title) override;
    void SetBarEnabled(bool enabled) override;
    void HideBar() override;

    void SizePositionCounter();
    void FitToRows();
    void KeepLowerEdge();

    CBrowsePathRules m_rules;
    wxWindow* m_pOwner;
    wxTimer m_timer;
    std::array<CBrowsePathSlot*, CBrowsePathRules::kSlotCount> m_slots{};
    std::array<std::optional<wxBitmap>, CBrowsePathRules::kSlotCount> m_bitmaps;
    wxTextCtrl* m_pSeconds = nullptr;
    wxSpinButton* m_pSpin = nullptr;
    wxSlider* m_pSlider = nullptr;
    wxStaticText* m_pPosition = nullptr;
    wxStaticText* m_pSecondsLabel = nullptr;
    wxCheckBox* m_pLoop = nullptr;
    // The height whose lower edge the shown bar keeps.
    int m_keptHeight = 0;
};
