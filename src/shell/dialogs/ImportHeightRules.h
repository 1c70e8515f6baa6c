#pragma once

#include <string>
#include <string_view>
#include <vector>

class C3DObject;
class CHousDoc;

// "載入DQV6設定": the height the objects of an imported selection stand at.
// Opening sets them on the current floor; each apply lifts them together
// so that the lowest stands at the typed height, in centimetres.
class CImportHeightRules {
public:
    explicit CImportHeightRules(CHousDoc& doc) : m_doc(doc) {}

    // The selection's bottom goes to the current floor's base height, and
    // the selected 3D objects become the ones the dialog moves. The height
    // edit is to show that base height.
    void Open();
    const std::string& GetOpeningText() const { return m_openingText; }
    // The height edit's number one up or down ("%.0f"), as its arrows step.
    static std::string StepText(std::string_view text, int delta);
    // The objects' bottom goes to the text's height.
    void Apply(std::string_view text);

private:
    CHousDoc& m_doc;
    std::string m_openingText;
    std::vector<C3DObject*> m_objects;
};
