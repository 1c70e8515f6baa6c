#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/Vector2F.h"
#include "foundation/WallFaceItem.h"
#include "plan2d/faceedit/FixedSizeText.h"

class IWallFaceSurface;
class IFaceOpeningModels;

// The rules of the wall-face editor, without widgets: the face, the working
// copies of its items, the tools and their placement rules, the edits, the
// list, the mouse mapping and the OK and Cancel bookkeeping. The dialog
// shows what this holds and passes every user action in; after each action
// it refreshes its controls from the getters and repaints.
//
// Face units are centimetres, origin at the face's bottom-left corner.
// Messages go through the prompt seam, and only while the dialog is shown.
class CWallFaceEditModel {
public:
    enum class ItemType { DoorWindow = 0, Split = 1, Hole = 2 };
    enum class Tool {
        Rectangle = 0,
        Circle = 1,
        Polygon = 2,
        HorizontalLine = 3,
        VerticalLine = 4
    };
    enum class SizeMode { None, Fixed, Custom };
    enum class Zoom { Actual = 0, Fit = 1 };  // "100%", "最適大小"
    // x: 0 "靠左", 1 "置中", 2 "靠右"; y: 0 "靠上", 1 "置中", 2 "靠下".
    enum class Reference { Near = 0, Centre = 1, Far = 2 };
    enum class Edit { Width, Height, PosX, PosY };
    enum class Axis { X, Y };

    // Reads the face's size, origin, the outline, the division positions
    // and the face's items; fills the fixed sizes; type door/window with
    // the rectangle tool pressed; references "靠左" and "靠下"; grid 1 cm.
    CWallFaceEditModel(IWallFaceSurface& surface, int face, IFaceOpeningModels& openings);

    // ---- Face

    [[nodiscard]] int GetFace() const { return m_face; }
    [[nodiscard]] float GetWidth() const { return m_width; }
    [[nodiscard]] float GetHeight() const { return m_height; }
    [[nodiscard]] const CVector2F& GetOrigin() const { return m_origin; }
    [[nodiscard]] const std::vector<CVector2F>& GetOutline() const { return m_outline; }
    [[nodiscard]] const std::vector<float>& GetDivisions() const { return m_divisions; }
    // "W:%.1f, H:%.1f"
    [[nodiscard]] std::string GetFaceSizeText() const;

    // ---- Items and the list

    // The working vector, removed-marked items included.
    [[nodiscard]] const std::vector<WallFaceItem>& GetItems() const { return m_items; }
    // One line per item not removed, in vector order ("洞 - 矩形(...)").
    [[nodiscard]] std::vector<std::string> GetListLines() const;
    // The working-vector index of a list line; -1 out of range.
    [[nodiscard]] int ItemOfLine(int line) const;
    [[nodiscard]] const std::set<int>& GetSelectedLines() const { return m_selectedLines; }
    // The list's selection changed (multiple selection).
    void SelectLines(const std::set<int>& lines);
    void SelectAll();  // "全選"
    [[nodiscard]] bool IsItemSelected(int item) const;

    // ---- Type, tools and size mode

    [[nodiscard]] ItemType GetType() const { return m_type; }
    void SetType(ItemType type);  // the type radio; deselects every line
    [[nodiscard]] Tool GetTool() const { return m_tool; }
    [[nodiscard]] bool IsToolEnabled(Tool tool) const;
    void ClickTool(Tool tool);  // a tool button; deselects every line
    [[nodiscard]] SizeMode GetSizeMode() const { return m_sizeMode; }
    [[nodiscard]] bool IsFixedModeEnabled() const;
    [[nodiscard]] bool IsCustomModeEnabled() const;
    void SetSizeMode(SizeMode mode);  // the "固定" / "自訂" radios

    // ---- Fixed sizes

    [[nodiscard]] const std::vector<std::string>& GetFixedSizes() const { return m_fixedSizes; }
    [[nodiscard]] int GetFixedSizeIndex() const { return m_fixedSizeIndex; }  // -1 none
    void SelectFixedSize(int index);
    [[nodiscard]] bool IsSetFixedEnabled() const;     // "設為固定"
    [[nodiscard]] bool IsDeleteFixedEnabled() const;  // "刪除固定"
    void SetAsFixed();                                // "設為固定"
    void DeleteFixed();                               // "刪除固定", asks first

    // ---- Edits

    [[nodiscard]] float GetEditValue(Edit edit) const;
    // "%.1f" in the C locale.
    [[nodiscard]] std::string GetEditText(Edit edit) const;
    [[nodiscard]] bool IsEditEnabled(Edit edit) const;
    // The edit lost focus with this value (nothing when the text is not a
    // number). False when refused: the message was shown and the values
    // are as the rules leave them; the dialog shows GetEditText again and,
    // for a size, puts the focus back with the text selected.
    bool CommitEdit(Edit edit, std::optional<float> value);
    [[nodiscard]] Reference GetReference(Axis axis) const;
    [[nodiscard]] bool IsReferenceEnabled(Axis axis) const;
    void SetReference(Axis axis, Reference reference);
    [[nodiscard]] bool IsSpinEnabled(Axis axis) const;
    // delta as a spin button reports it: its up arrow is -1.
    void Spin(Axis axis, int delta);
    [[nodiscard]] int GetGridIndex() const { return m_gridIndex; }  // 0..3: 1, 2, 5, 10 cm
    void SetGridIndex(int index);

    // ---- Buttons

    [[nodiscard]] bool IsAddEnabled() const;
    [[nodiscard]] bool IsModifyEnabled() const;
    void Add();     // "新增"
    void Modify();  // "修改"
    void Delete();  // "刪除"

    // ---- Drawing area: zoom, scroll and mapping (pixels)

    // The drawing rectangle in the panel's pixels; at start and on resize.
    void SetDrawingRect(int left, int top, int width, int height);
    [[nodiscard]] Zoom GetZoom() const { return m_zoom; }
    void SetZoom(Zoom zoom);
    [[nodiscard]] float GetScale() const { return m_scale; }
    [[nodiscard]] int GetExtentX() const { return m_extentX; }
    [[nodiscard]] int GetExtentY() const { return m_extentY; }
    // A scroll bar shows when its range is above 0.
    [[nodiscard]] int GetScrollRange(Axis axis) const;
    [[nodiscard]] int GetScrollPos(Axis axis) const;
    void SetScrollPos(Axis axis, int position);  // clamped to the range
    // Face point of a mouse point; nothing outside the drawn area.
    [[nodiscard]] std::optional<POINT> MapMouse(int mx, int my) const;
    // Pixel of a face point, as drawing maps it.
    [[nodiscard]] POINT MapFace(float x, float y) const;

    // ---- Mouse

    void MouseMove(int mx, int my, bool leftDown);
    void LeftDown(int mx, int my);
    void LeftUp(int mx, int my);
    void MouseLeave();
    // "(%d, %d)" of the current point; empty before the first move.
    [[nodiscard]] std::string GetMousePointText() const;
    // The drag status: "起點位置:..." or "中心點位置:...", else empty.
    [[nodiscard]] std::string GetDragStatusText() const;
    // The polygon tool's closing mode: the dialog shows cursor 118.
    [[nodiscard]] bool IsClosingPolygon() const { return m_closing; }
    [[nodiscard]] const std::vector<POINT>& GetPolygonVertices() const { return m_polygon; }
    [[nodiscard]] POINT GetCurrentPoint() const { return m_current; }
    // The rubber band to draw, in face units: a rectangle (anchor, end) or
    // a circle (centre, rim); nothing when none is valid.
    struct RubberBand {
        bool circle = false;
        POINT first{};
        POINT second{};
    };
    [[nodiscard]] std::optional<RubberBand> GetRubberBand() const;

    // ---- Closing

    // Messages are shown only while this is true.
    void SetVisible(bool visible) { m_visible = visible; }
    // True when the surface's items were replaced (IDOK); false when OK
    // acts as Cancel because nothing changed.
    bool Ok();
    void Cancel();

private:
    // Where the edits put an item of size (width, height): its lower-left
    // corner by the references.
    struct EditPlacement {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    // Messages show only while the dialog is: focus loss during closing
    // must not raise boxes over a vanishing window.
    void Refuse(const std::string& text) const;
    void PressTool(Tool tool);
    void ClearDrag();
    void FillFixedSizes();
    [[nodiscard]] std::optional<FixedSize> GetFixedSize() const;
    [[nodiscard]] EditPlacement GetEditPlacement(const WallFaceItem* item) const;
    [[nodiscard]] bool FitsFace(const EditPlacement& placement) const;
    [[nodiscard]] int SelectedItem() const;  // the one selected item; -1 unless exactly one
    void ShowItemInEdits(const WallFaceItem& item);
    void RefillPositionEdit(Axis axis);
    // The item meets another item of the face, or, for a hole, its twin
    // would meet one across the wall or it has no way through; skip is the
    // item being changed.
    [[nodiscard]] bool MeetsItem(const WallFaceItem& item, int skip = -1) const;
    bool AddFromCorners(CVector2F first, CVector2F second);
    bool AddSplitLine(float x, float y);
    void ClosePolygon();
    bool ModifyItem(int item);
    void ApplyZoom();
    [[nodiscard]] int GetGridStep() const;
    void PlaceFixedRectangle();

    IWallFaceSurface& m_surface;
    IFaceOpeningModels& m_openings;
    int m_face = 0;
    float m_width = 0.0f;
    float m_height = 0.0f;
    CVector2F m_origin;
    std::vector<CVector2F> m_outline;
    std::vector<float> m_divisions;
    std::vector<WallFaceItem> m_items;
    std::set<int> m_selectedLines;

    ItemType m_type = ItemType::DoorWindow;
    Tool m_tool = Tool::Rectangle;
    SizeMode m_sizeMode = SizeMode::None;
    std::vector<std::string> m_fixedSizes;
    int m_fixedSizeIndex = -1;
    float m_customWidth = 10.0f;
    float m_customHeight = 10.0f;
    float m_posX = 0.1f;
    float m_posY = 0.1f;
    Reference m_refX = Reference::Near;
    Reference m_refY = Reference::Far;
    int m_gridIndex = 0;

    Zoom m_zoom = Zoom::Actual;
    int m_rectLeft = 0;
    int m_rectTop = 0;
    int m_rectWidth = 0;
    int m_rectHeight = 0;
    float m_scale = 1.0f;
    int m_extentX = 0;
    int m_extentY = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;

    POINT m_anchor{-1, -1};
    POINT m_end{-1, -1};
    POINT m_current{-1, -1};
    std::vector<POINT> m_polygon;
    bool m_closing = false;
    bool m_fixedPlaced = false;
    bool m_buttonDown = false;
    bool m_visible = false;
};
