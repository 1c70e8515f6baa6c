#pragma once

class C2DDimensionShape;
class C2DTextShape;

// What the note dialogs edit: the dimension label dialog (206) and the text
// input dialog (432) change their note in place on OK. They run through the
// dialog seam.
struct DimensionLabelRequest {
    C2DDimensionShape* note = nullptr;
};

struct TextInputRequest {
    C2DTextShape* note = nullptr;
};
