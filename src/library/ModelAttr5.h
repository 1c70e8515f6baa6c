#pragma once

#include <array>
#include <string>
#include <vector>

class C3DObject;
class CHousDoc;

// The rules of the shadow page ("陰影設定") of the attribute sheet: the
// lights one 3D object casts its shadow for, whether shadows fall on it, and
// the colour and depth of every shadow of the design, which the 3D view
// keeps.
class CModelAttr5 {
public:
    void SetObject(CHousDoc* doc, C3DObject* object);
    [[nodiscard]] C3DObject* GetObject() const { return m_object; }

    // Opening the page: an (empty) undo snapshot is committed at once, the
    // values are loaded and the lists filled.
    void Open();
    // Both lists again from the scene's lights, in scene order; lights no
    // longer in the scene leave the object's shadow lights.
    void FillLightLists();
    // The object or the view changed outside the page: the page shows their
    // values and lists again, keeping what the person changed and has not
    // applied. True when what the page shows changed.
    bool FollowObject();

    // "套用": false when nothing is bound or the depth is refused.
    bool Apply();
    // ">>" and "<<" with the rows selected in the left or the right list;
    // the moved lights apply at once when the page does, outside undo.
    void MoveToShadowLights(const std::vector<int>& leftRows);
    void MoveToOtherLights(const std::vector<int>& rightRows);
    // The depth edit left: a value outside 0..1 is refused with a message and
    // the previous one comes back; false then.
    bool CommitDepth();
    void SpinDepth(int direction);
    void ChooseColour();
    void SetReceiver(bool on) { m_receiver = on; }
    [[nodiscard]] bool GetReceiver() const { return m_receiver; }
    void SetApplyAtOnce(bool on);
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }

    // The rows of the two lists, "光源-n".
    [[nodiscard]] std::vector<std::string> GetOtherRows() const;
    [[nodiscard]] std::vector<std::string> GetShadowRows() const;
    // Red, green, blue, 0 to 1.
    [[nodiscard]] const std::array<float, 3>& GetColour() const { return m_colour; }
    std::string& DepthText() { return m_depth; }
    [[nodiscard]] const std::string& DepthText() const { return m_depth; }

private:
    // The values and lists from the view and the object.
    void Load();
    bool FollowObjectValues();
    void ApplyIfAtOnce();
    // The typed depth, or the previous one back with a message.
    bool AcceptDepth();

    CHousDoc* m_doc = nullptr;
    C3DObject* m_object = nullptr;
    // The scene's lights that are not shadow lights, as the left list shows.
    std::vector<C3DObject*> m_others;
    std::array<float, 3> m_colour{};
    std::string m_depth;
    std::string m_acceptedDepth;
    bool m_receiver = false;
    // The values as the page loaded or last applied them.
    std::array<float, 3> m_loadedColour{};
    std::string m_loadedDepth;
    bool m_loadedReceiver = false;
    bool m_applyAtOnce = true;
};
