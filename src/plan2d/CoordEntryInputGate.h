#pragma once

#include <wx/eventfilter.h>

class CH2DView;
class CHousDoc;

// While a point is typed into the plan's coordinate entry box, the 3D view
// takes none of the user's mouse and key input: the keys belong to the box,
// and a wheel turned over the 3D view would walk the camera away from the
// outline being typed. The gate looks at every event of the program for as
// long as it lives, and lets all others pass.
class CCoordEntryInputGate : public wxEventFilter {
public:
    CCoordEntryInputGate(CH2DView& plan, CHousDoc& doc);
    ~CCoordEntryInputGate() override;
    CCoordEntryInputGate(const CCoordEntryInputGate&) = delete;
    CCoordEntryInputGate& operator=(const CCoordEntryInputGate&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    // A digit typed while the plan or another pane of its window holds the
    // keyboard, as after a click, starts a typed point in the coordinate
    // box, which takes the keyboard.
    bool HandsDigitToBox(wxEvent& event);

    CH2DView& m_plan;
    CHousDoc& m_doc;
};
