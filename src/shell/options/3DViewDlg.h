#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "document/MainWindowLink.h"
#include "platform/draw/DrawTypes.h"
#include "shell/options/OptionPage.h"

// The option page of the 3D view: background picture and colour, horizon,
// ambient light, far view depth, field of view, grid colour, shadows by
// storey and the switches the program starts with. Several controls act on
// the view at once; Cancel gives back what they changed.
class C3DViewDlg : public COptionPage {
public:
    static constexpr int kMinFarDepth = 10;  // metres
    static constexpr int kMaxFarDepth = 100000;

    enum Component { kRed, kGreen, kBlue };

    struct Values {
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
        std::string backgroundFile;  // 3DBGFILENAME
        int32_t horizon = 0;         // BG_RATIO
        int32_t preview = 0;
        int32_t syncColour = 0;
        int32_t farDepth = 0;  // metres
        int32_t showLevelShadow = 0;
        bool operator==(const Values&) const = default;
    };

    // The start-up switches are taken from the document's current switches.
    explicit C3DViewDlg(CHousDoc& doc);

    std::string GetTitle() const override { return "3D檢視"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }
    // The five start-up boxes, kept in the page only: the settings file
    // takes them from here.
    OptionPageValues& GetStartupSwitches() { return m_switches; }
    const OptionPageValues& GetStartupSwitches() const { return m_switches; }
    // The boxes follow the document's current switches again.
    void ReloadStartupSwitches();
    // Once the views exist: each switch is set against its state and the
    // frame's toggle command flips it back, so the views, the plan's lights
    // and the switch buttons start as the settings file says.
    void BringViewsToStartupSwitches(const std::function<void(int command)>& runCommand);

    // A slider moved to value: with SYNC_COLOR the other two move by the
    // same amount, each kept in 0..255; with PREVIEW the view shows it.
    void MoveAmbient(Component moved, int value);
    // A typed component: outside 0..255 it is refused with a message and
    // the text is to show the old value.
    bool TypeAmbient(Component moved, std::string_view text);
    // The colour dialog on the ambient colour; no synchronisation.
    bool ChooseAmbientColour();
    draw::COLORREF GetAmbientColour() const;
    // The view's ambient light from the page's colour.
    void ApplyAmbient();

    // At once: BG_COLOR and its preset; the design is modified.
    void SelectBackgroundColour(int index);
    // The grid colour dialog; at once on OK.
    bool ChooseGridColour();
    // The file dialog in the background folder; the chosen picture's path
    // becomes the page's background and BG_RATIO takes the horizon.
    bool ChooseBackgroundPicture();
    void RemoveBackgroundPicture();

    // The spins' arrows, each up step adding: the horizon by 1 within
    // 0..100, the far depth by 10 metres and at least 10. At once.
    void StepHorizon(int steps);
    void StepFarDepth(int steps);
    // The far depth edit leaves: 10 metres or more is taken at once;
    // less is refused with a message and the edit is to show the kept depth.
    bool LeaveFarDepth(std::string_view text);
    // The field of view slider released: VIEW_ANGLE at once.
    void SetViewAngle(int degrees);

private:
    // FAR_SHOW_3D_DISTANCE from the depth, and the background picture with it.
    void ApplyFarDepth(int metres);
    void SetComponent(Component which, int value);
    int GetComponent(Component which) const;

    Values m_values;
    OptionPageValues m_switches;

    Values m_opening;
    int32_t m_openingViewAngle = 0;
    int32_t m_openingBackground = 0;
    float m_openingFar = 0.0f;
    draw::COLORREF m_openingGridColour = 0;
};
