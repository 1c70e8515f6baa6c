#pragma once

#include <array>
#include <string>
#include <vector>

class CHousDoc;

// What the print settings change on the plan window.
class IPrintSettingsPlan {
public:
    virtual ~IPrintSettingsPlan() = default;

    // The plan frame's frame-and-paper button: flips the display and redraws.
    virtual void ToggleFramePaper() = 0;
    // The paper frame's tooltip areas follow the paper.
    virtual void UpdatePaperTipRects() = 0;
    virtual bool GetPrintSelectionOnly() const = 0;
    virtual void SetPrintSelectionOnly(bool on) = 0;
};

// The rules of the print settings window "列印資訊設定": how the plan prints
// and what it shows of the paper. Every change reaches the document and the
// plan at once, except the title frame's file name, which the document
// takes only on "關閉".
class CPrintInfoRules {
public:
    static constexpr int kDialogId = 226;
    // The scale combo's items: the presets 1 : N, then "自訂".
    static constexpr std::array<int, 11> kPresetDenominators = {10, 20,  30,  40,  50, 60,
                                                                80, 100, 150, 200, 500};
    static constexpr int kCustomScaleItem = static_cast<int>(kPresetDenominators.size());
    // The folder of the program folder the title frames are chosen from.
    static constexpr const char* kTitleFrameFolder = "2D圖框";

    CPrintInfoRules(CHousDoc& doc, IPrintSettingsPlan& plan);

    // The values the window opens with; a document without a known paper
    // asks the printer, and the user when the printer names none.
    void Open();

    int GetScaleItem() const { return m_scaleItem; }
    // "1 : N" while the custom scale is chosen, else empty.
    const std::string& GetCustomScaleText() const { return m_customScaleText; }
    bool GetRuler() const;
    bool GetGrid() const;
    bool GetSelectionOnly() const { return m_plan.GetPrintSelectionOnly(); }
    // The name in the frame field: a file name without its folder.
    const std::string& GetFrameName() const { return m_frameName; }
    // Empty while the paper is unknown.
    const std::vector<std::string>& GetPaperNames() const { return m_paperNames; }
    // The paper fields as the printer has them now.
    std::string GetPaperName() const;
    // 0 portrait, 1 landscape; -1 without a printer.
    int GetOrientationItem() const;

    // A preset item, or the custom item, which asks for 1 : N (cancelling
    // keeps the scale). Either way the scale reaches the document.
    void ChooseScale(int item);
    void SetRuler(bool on);
    void SetGrid(bool on);
    // Asks for a design file in the title frame folder and shows it as the
    // title frame; a cancelled choice clears the frame.
    void ChooseFrameFile();
    void ClearFrame();
    void ChoosePaper(const std::string& name);
    void ChooseOrientation(int item);
    void SetSelectionOnly(bool on);
    void ResetPaperPosition();
    // "關閉": the scale and the frame field's name go to the document and the
    // frame is read again from that name.
    void Close(const std::string& frameName);
    // "取消": the frame the document names is read again.
    void Cancel();

private:
    void ShowScale(double scale);
    void AfterPaperChange();
    void ShowFrameFile(const std::string& path);
    void ReloadFrame(const std::string& name);

    CHousDoc& m_doc;
    IPrintSettingsPlan& m_plan;
    double m_pendingScale = 1.0;
    int m_scaleItem = 0;
    std::string m_customScaleText;
    std::string m_frameName;
    std::vector<std::string> m_paperNames;
};
