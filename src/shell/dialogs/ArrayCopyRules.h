#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct ShapeGeometryRecord;
class CDesignObject;
class CDesignScene;
class CHousDoc;

// What the array copy asks of the main frame and the 3D view.
struct ArrayCopyActions {
    // The main frame's copy of the selection and a paste where it stands;
    // the pasted objects become the selection.
    std::function<void()> copyAndPaste;
    // The 3D view deletes the selection without asking.
    std::function<void()> deleteSelection;
};

// "陣列複製": a row of copies of the selection, each the same offset
// (centimetres right, up and forwards) from the one before. The selection
// is the first copy, pasted where its source stands; the offsets move it as
// a preview, and OK makes the rest. The rules behind the array copy
// dialog, which opens through the dialog seam with this as its request.
class CArrayCopyRules {
public:
    static constexpr int kDialogId = 470;
    static constexpr int kMinCopyCount = 1;
    static constexpr int kMaxCopyCount = 1000;
    // The reach of the offset spins, in centimetres.
    static constexpr int kOffsetLimit = 30000;

    enum class Offset { Right, Up, Forward };

    CArrayCopyRules(CHousDoc& doc, CDesignScene& scene, ArrayCopyActions actions);
    ~CArrayCopyRules();
    CArrayCopyRules(const CArrayCopyRules&) = delete;
    CArrayCopyRules& operator=(const CArrayCopyRules&) = delete;

    // The dialog opens: one copy, without mirror image and shadow, whatever
    // its source showed; the positions the offsets start from are taken.
    void InitDialog();

    // "向上" needs a 3D object; the two checks need a 3D object other than
    // a light that showed the shadow or the mirror image when the dialog
    // opened.
    [[nodiscard]] bool IsUpEnabled() const { return m_upEnabled; }
    [[nodiscard]] bool IsCopyShadowEnabled() const { return m_shadowEnabled; }
    [[nodiscard]] bool IsCopyMirrorEnabled() const { return m_mirrorEnabled; }

    [[nodiscard]] float GetOffset(Offset which) const;
    [[nodiscard]] int GetCopyCount() const { return m_copyCount; }
    [[nodiscard]] bool GetCopyMirror() const { return m_copyMirror; }
    [[nodiscard]] bool GetCopyShadow() const { return m_copyShadow; }

    // The texts of the edits, and the data exchange from them: a text that
    // is no number, or a count outside 1..1000, is refused with a message
    // and changes nothing. Numbers are read in the C locale.
    [[nodiscard]] std::string GetOffsetText(Offset which) const;
    bool TakeOffsetText(Offset which, std::string_view text);
    [[nodiscard]] std::string GetCopyCountText() const;
    bool TakeCopyCountText(std::string_view text);
    // The text of an edit after its spin stepped: the whole number read,
    // plus the steps, kept in the spin's range.
    [[nodiscard]] static std::string StepOffsetText(std::string_view text, int steps);
    [[nodiscard]] static std::string StepCopyCountText(std::string_view text, int steps);

    // "複製鏡像" and "複製陰影": the copies show what their sources showed,
    // or nothing; the 3D view shows it.
    void SetCopyMirror(bool on);
    void SetCopyShadow(bool on);
    void Repaint3DView();

    // The selection stands at its saved place plus the offsets.
    void MoveSelection();
    void RestoreMirror();
    void ClearMirror();
    void RestoreShadow();
    void ClearShadow();
    // The place every selected object is moved from, its level included.
    void SaveSelectionPositions();

    // OK with the data taken: the copies 2 to n, then the storeys, the
    // symbols and the floor list follow.
    void OnOK();
    // Cancel: the copy goes again.
    void OnCancel();

private:
    CHousDoc& m_doc;
    CDesignScene& m_scene;
    ArrayCopyActions m_actions;

    float m_offsetRight = 0.0f;
    float m_offsetUp = 0.0f;
    float m_offsetForward = 0.0f;
    int m_copyCount = 1;
    bool m_copyMirror = false;
    bool m_copyShadow = false;

    bool m_upEnabled = false;
    bool m_shadowEnabled = false;
    bool m_mirrorEnabled = false;

    // The plan shapes' levels when their positions were saved: a preview
    // sets saved level + up offset, so repeated previews do not climb.
    std::unordered_map<const CDesignObject*, double> m_savedLevels;
    // The plan shapes' outlines when saved: a shape ignores a move by
    // nothing, so an offset set back to zero puts them back from these.
    std::vector<std::pair<CDesignObject*, std::unique_ptr<ShapeGeometryRecord>>> m_savedGeometry;
};
