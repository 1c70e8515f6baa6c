#pragma once

#include <string>

class CHousDoc;
class CText3DObject;

// The rules of the 3D text page ("文字設定"): the text and the font of one
// 3D text object, whose mesh is rebuilt on "套用" through one undo record.
class CShapeText {
public:
    void SetObject(CHousDoc* doc, CText3DObject* object);
    [[nodiscard]] CText3DObject* GetObject() const { return m_object; }

    // The page shows the object's text.
    void Open();
    // The text changed outside the page (undo, redo): the page shows it
    // again unless the person changed the page's text and has not applied
    // it. True when the page's text changed.
    bool FollowObject();
    std::string& Text() { return m_text; }
    [[nodiscard]] const std::string& Text() const { return m_text; }

    // "套用": the text into the object, its mesh and plan outline rebuilt
    // at the same scale factors. False when no object is bound.
    bool Apply();
    // "設定字型": the font dialog from the object's font and colour; on OK
    // the object's height follows the chosen size and the page applies, the
    // new font in the same undo step. False when cancelled.
    bool ChooseFont();

private:
    // The page's text into the object, its mesh and plan outline rebuilt at
    // the same scale factors, the pending property snapshot committed.
    void RebuildAndCommit();

    CHousDoc* m_doc = nullptr;
    CText3DObject* m_object = nullptr;
    std::string m_text;
    // The text as the page loaded or last applied it.
    std::string m_loadedText;
};

// The height of a 3D text, in centimetres, for a font size given in tenths
// of a point: four thirds of the points, truncated.
int TextHeightOfTenthPoints(int tenths);
