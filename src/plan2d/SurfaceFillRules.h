#pragma once

#include "platform/draw/DrawTypes.h"

class CDesignScene;
class CHousDoc;
class CWallObject;

// "修改結構物件" (223): the plan fill of the selected walls, floors and
// ceilings, apart from the dialog's controls. Every choice goes to all of
// them at once, marks the design modified and redraws the plan; there is
// no OK or Cancel.
class CSurfaceFillRules {
public:
    static constexpr int kDialogId = 223;
    static constexpr int kLineColourId = 1406;
    static constexpr int kFillColourId = 1407;
    static constexpr int kPatternColourId = 1408;
    static constexpr int kPatternSampleId = 1409;
    // Fill modes 0, 1 and 2.
    static constexpr int kNoFillId = 1446;
    static constexpr int kColourFillId = 1239;
    static constexpr int kPatternFillId = 1240;

    // The surface the dialog shows is the first selected one of the kind
    // the edit mode names.
    CSurfaceFillRules(CHousDoc& doc, CDesignScene& scene);

    bool HasReference() const { return m_pReference != nullptr; }
    int GetFillMode() const { return m_fillMode; }
    // Without a surface: black, white, black and hatch 0.
    draw::COLORREF GetLineColour() const;
    draw::COLORREF GetFillColour() const;
    draw::COLORREF GetPatternColour() const;
    int GetHatchStyle() const;

    void SetFillMode(int mode);
    // A double click on a swatch or the sample: the colour dialog, or the
    // hatch picker started on the shown style; their OK sets the value.
    void Edit(int controlId);

private:
    template <class Change>
    void ChangeAll(const Change& change);

    CHousDoc& m_doc;
    CDesignScene& m_scene;
    CWallObject* m_pReference = nullptr;
    int m_fillMode = 0;
};
