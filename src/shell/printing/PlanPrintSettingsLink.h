#pragma once

#include "output/PrintInfoRules.h"

class CH2DChild;
class CHousDoc;

// The print settings' way to the document's plan window; with no plan
// window open nothing is shown and nothing printed selected-only.
class CPlanPrintSettingsLink : public IPrintSettingsPlan {
public:
    explicit CPlanPrintSettingsLink(CHousDoc& doc) : m_doc(doc) {}

    void ToggleFramePaper() override;
    void UpdatePaperTipRects() override;
    bool GetPrintSelectionOnly() const override;
    void SetPrintSelectionOnly(bool on) override;

private:
    CH2DChild* GetPlanFrame() const;

    CHousDoc& m_doc;
};
