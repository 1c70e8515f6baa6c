#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/mainframe/CommandUpdateRules.h"

class CHousDoc;
class I3DView;

// What the display commands ask of the windows around the views.
class IDisplayWindow {
public:
    virtual ~IDisplayWindow() = default;

    // The plan frame's view-bar buttons show what the document shows now.
    virtual void RefreshPlanDisplayButtons() = 0;
    // The plan frame's zoom combo selects the level.
    virtual void SelectPlanZoom(int comboIndex) = 0;
    virtual void Focus3DView() = 0;
    // A 3D switch's button on the walk-step bar shows the bitmap.
    virtual void SetSwitchButton(int command, int bitmapId) = 0;

    // The bar a bar command shows or hides; false for a bar this window
    // does not have (then the command has no use).
    virtual bool HasBar(int command) const = 0;
    virtual bool IsBarShown(int command) const = 0;
    virtual void ShowBar(int command, bool show) = 0;
};

// The main frame's commands on what the plan and the 3D view show: the
// display mask, the ruler, the grid and the light shapes, the plan zoom,
// the projection presets, the 3D switches, the hardware switch and the
// bars. Flipping a switch does not mark the design modified; changing the
// zoom does.
class CDisplayCommands {
public:
    explicit CDisplayCommands(IDisplayWindow& window) : m_window(window) {}

    void SetDocument(CHousDoc* document) { m_pDocument = document; }

    // Every command this class answers.
    static std::span<const int> GetCommands();
    // Runs one of GetCommands(); nothing without a document.
    void Run(int command);
    // Enabled and checked of one of GetCommands(); nothing for another one.
    [[nodiscard]] std::optional<CommandUpdate> GetUpdate(int command,
                                                         const CommandContext& context) const;

    // The display-mask bit a display command flips; 0 for another command.
    static uint32_t GetDisplayBit(int command);
    // The plan-zoom percent and combo index of a zoom command.
    struct ZoomLevel {
        int percent;
        int comboIndex;
    };
    static std::optional<ZoomLevel> GetZoomLevel(int command);
    // The orthographic preset of a preset command.
    static std::optional<int> GetOrthoPreset(int command);
    // The bitmap a 3D switch's button shows for on and for off.
    static int GetSwitchBitmap(int command, bool on);

    void FlipDisplayBit(uint32_t bit);
    // Drops the selection, redraws the plan (hint 995) and sets the view
    // bar's buttons.
    void RefreshDisplayButton(uint32_t bit);
    void RefreshAllDisplayButtons();
    // Sets the plan scale to percent x 0.005 (see ApplyPlanZoom) and the
    // zoom combo to the index.
    void SetPlanZoom(int percent, int comboIndex);

    void OnShowRuler();
    void OnShowGrid();
    void OnShowLightShapes();
    void OnPerspective();
    void OnOrthoPreset(int preset);
    void OnShowReflection();
    void OnShowShadow();
    void OnShowTextures();
    void OnHardwareAcceleration();
    void OnBarCommand(int command);

private:
    I3DView* Get3DView() const;
    void RunDisplayCommand(uint32_t bit);
    // A 3D switch's last steps: its button, focus to the 3D view, a refresh.
    void AfterSwitch(int command, bool on);

    IDisplayWindow& m_window;
    CHousDoc* m_pDocument = nullptr;
};
