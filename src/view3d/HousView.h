#pragma once

#include <wx/glcanvas.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/DesignScenePickRules.h"
#include "document/DocumentViews.h"
#include "document/SelectionInput.h"
#include "foundation/WallFaceItem.h"
#include "foundation/WinTypes.h"
#include "library/PictureCatalogEntry.h"
#include "objects/3DObject.h"
#include "platform/gfx/MathTypes.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/GLCanvasContext.h"
#include "view3d/HousViewDesignFile.h"
#include "view3d/HousViewImageOutput.h"
#include "view3d/HousViewRenderer.h"
#include "view3d/ViewCommandRules.h"

class CHousDoc;
class CWallObject;
class wxContextMenuEvent;
struct CopiedSurface;
struct LibraryDropPoint;
struct VideoRecording;

// The 3D view of the design: an OpenGL canvas that the main frame places
// as a child. It attaches itself to the document as its 3D view and holds
// the design's scene store; it sets up the device at its first real size
// and draws a frame on every paint, every resize and every full refresh.
class CHousView : public wxGLCanvas, public I3DView {
public:
    CHousView(wxWindow* parent, CHousDoc* doc);
    ~CHousView() override;

    // I3DView
    void OnDocumentUpdate(int hint) override;
    void ActivateFrame() override;
    void ShowFrame(bool show) override;
    void RepaintNow() override;
    void SetStatusText(std::string_view text) override;
    std::string GetStatusText() const override;
    CameraPosition GetCameraPosition() const override;
    void SetCameraPosition(float x, float y, float z) override;
    double GetCameraHeading() const override;
    double GetCameraPitch() const override;
    void SetCameraAngles(double heading, double pitch) override;
    void SetWireframe(bool wireframe) override;
    void ToggleWireframe() override;
    void ToggleGrid() override;
    void SetClearColor(uint8_t red, uint8_t green, uint8_t blue) override;
    void RebuildGrid() override;
    std::array<float, 4> GetShadowColour() const override;
    void SetShadowColour(const std::array<float, 4>& colour) override;
    void SetAmbientLight(uint8_t red, uint8_t green, uint8_t blue) override;
    void PlaceBackgroundPicture() override;
    void SetBackgroundPicture(const std::string& file) override;
    void HandlePlanKey(int virtualKey, const KeyModifiers& modifiers) override;
    // 0 asks for the file first; the user is told why a save failed.
    bool SaveDesign(int mode) override;
    // The document empties the scene and the plan.
    void ClearDesign() override;
    void InitRenderer() override;
    // Opens the design file into the view, or with merge adds its objects to
    // the open design; a file that cannot be read changes nothing.
    bool LoadDesign(const std::string& path, bool merge) override;
    void SetViewPointBlock(const ViewPointTable& table) override;
    const ViewPointTable* GetViewPointBlock() const override;
    bool IsOrthographic() const override;
    void ReturnToPerspective() override;
    int GetOrthoPreset() const override;
    void ShowGrid(bool shown) override;
    bool MoveToNewDevice() override;
    CDesignScene* GetScene() override { return &m_renderer.GetScene(); }
    int GetFrameRate() const override {
        return static_cast<int>(m_renderer.GetEngine().GetFrameRate());
    }
    std::optional<int> GetPickedTriangle(const C3DObject& object) const override {
        if (m_picked.object != &object || m_picked.face < 0) {
            return std::nullopt;
        }
        return m_picked.face;
    }
    gfx::VertexBuffer* GetOverlayLineBuffer() const override;
    gfx::VertexBuffer* GetOverlayShapeBuffer() const override;

    void UpdateCamera() override;
    void InvalidateView() override;
    void ResetCamera();
    void SetOrthoView(int preset) override;
    [[nodiscard]] POINT ProjectToWindow(float x, float y, float z) const;
    // A null point takes the cursor's position in the window.
    [[nodiscard]] gfx::Vector3 UnprojectToPlane(const POINT* windowPoint, int axis,
                                                int value) const;

    // Input is ignored while set, as while a long operation pumps messages.
    void SetInputBlocked(bool blocked) { m_inputBlocked = blocked; }
    [[nodiscard]] bool IsInputBlocked() const { return m_inputBlocked; }
    // No frame reaches the window while set, as while a video is recorded
    // from the back buffer.
    void SetPaintingSuspended(bool suspended) { m_renderer.SetPaintingSuspended(suspended); }
    [[nodiscard]] bool IsPaintingSuspended() const { return m_renderer.IsPaintingSuspended(); }
    // While set, with painting suspended, a part of the view a closed
    // window uncovers shows again the frame last drawn into the back buffer
    // (a recording's frame), not the closed window's picture.
    void SetShowingHeldFrame(bool showing) { m_showingHeldFrame = showing; }
    [[nodiscard]] bool IsShowingHeldFrame() const { return m_showingHeldFrame; }

    // ---- Picking at a window point (HousViewInputPicking.cpp)

    [[nodiscard]] ScenePick PickNearestObject(int x, int y);
    // Picks, deselects every 3D object and marks the hit selected with its
    // type's picked object; whether anything was hit.
    bool PickObjectAtCursor(int x, int y);
    // Picks and deselects every 3D object without selecting the hit.
    C3DObject* PickObjectNoSelect(int x, int y);
    void SelectPickedObject(C3DObject* object, int type);
    // The left button's selection: Ctrl toggles the hit in its type's
    // list, else the hit becomes the only selection.
    ScenePick PickAndSelect(int x, int y, int keyState);
    [[nodiscard]] const ScenePick& GetPicked() const { return m_picked; }

    // ---- Camera moves by input (HousViewInputEvents.cpp)

    // Each ends with a painted frame and the design marked modified.
    void NavigateByKey(int vk, bool shift) override;
    // A key as the keyboard gives it, without Shift, Ctrl or Alt; Windows
    // virtual-key codes. The navigation bar sends its keys here.
    void OnKeyDown(int virtualKey, int repeatCount, int flags);
    // In the recording mode each walking key adds the camera's new pose to
    // the document's recording.
    void RecordCameraPose();
    void MoveByWheel(int keyState, int delta);

    // ---- Context menus, copying textures and split lines between faces,
    // show mode (HousViewContextMenu.cpp, HousViewCopyTexture.cpp,
    // HousViewShowMode.cpp)

    // Whether the main frame answers a command; the context menus offer
    // only the commands that are answered, by the frame or by the view.
    void SetCommandFilter(std::function<bool(int)> filter) { m_commandFilter = std::move(filter); }
    [[nodiscard]] bool IsCommandAvailable(int command) const;
    // The items of the context menu the selection chooses, as offered.
    [[nodiscard]] std::vector<context_menu::MenuItem> GetContextMenuItems();
    // The command goes to the view, then up to the main frame, as a menu
    // command does.
    void RunViewCommand(int command);
    // While the view's context menu is open: the stored plan point (x, z)
    // of what the right click hit, where "到此處貼上" pastes; none when the
    // click hit nothing.
    [[nodiscard]] bool IsContextMenuOpen() const { return m_contextMenuOpen; }
    [[nodiscard]] std::optional<CVector2D> GetContextMenuPastePoint() const {
        return m_contextMenuPastePoint;
    }
    // The stored plan point (x, z) where the pick ray through the window
    // point meets the nearest object.
    [[nodiscard]] std::optional<CVector2D> PlanPointUnderCursor(int x, int y);

    // A drag in mode 1100 copies the texture of the face it starts on.
    void TrackCopyTexture(int x, int y, int keyState);
    // Takes the texture, mapping and colours of the picked face's material.
    void CopyFaceTexture(C3DObject* object);
    void ApplyCopiedTexture(int material, C3DObject* object);
    void ApplyCopiedTextureToPicked(int x, int y);
    // allFaces false keeps the first two faces (top and bottom) as they are.
    void ApplyCopiedTextureToAllFaces(int x, int y, bool allFaces);
    void ClearCopiedTexture();
    [[nodiscard]] bool IsTextureCopyPending() const;
    // The file of the texture on the picked face of the object, found in the
    // texture library when only its name is stored; empty for a face
    // without a texture.
    [[nodiscard]] std::string GetPickedFaceTextureFile(const C3DObject& object) const;
    // A drag in mode 1200 copies the split lines of the wall face it starts
    // on.
    void TrackCopySplitLines(int x, int y, int keyState);
    // The copied split lines the wall's face owning part would take; none
    // for the source face and for the top and bottom faces.
    [[nodiscard]] std::vector<WallFaceItem> GetPastableSplitLines(const CWallObject& wall,
                                                                  int part) const;
    // Pastes the copied split lines that the wall face at the point takes,
    // cut into the face as one undo step; the lines pasted.
    std::vector<WallFaceItem> PasteSplitLines(int x, int y);
    // The cursor for the copy in progress, or the arrow.
    void UpdateHoverCursor();
    void SetViewCursor(int resourceId);
    void RestoreCursor();
    // The clicked object's web link opens in the browser, then its sound
    // plays.
    void OpenPickedObjectLink();
    // Nothing for an empty link; "無法開啟網站!" when the browser cannot
    // take it.
    static void OpenLinkInBrowser(const std::string& url);
    // Nothing for an empty name; a sound that cannot play stays silent.
    static void PlaySoundFile(const std::string& name);
    // The document is in show mode, or in edit mode 950, which the view's
    // input treats as show mode too.
    [[nodiscard]] bool IsInShowMode() const;

    // ---- Placing library entries and shadow pictures (HousViewPlacement.cpp)

    // A browser's drag let go over the view: placed like a button release
    // at the client point, or its texture applied there.
    void DropLibraryEntry(int x, int y) override;
    // While a model or picture is dragged: where it would go at the window
    // point (on the object there, not taken there, or on the ground).
    int GetLibraryDragCursor(int x, int y) override;
    // The texture browser's pending texture applied to the surface at the
    // window point: the picked face, with Ctrl (or a drag started with Ctrl)
    // every face, with Shift every face but top and bottom. The drag ends
    // whatever happens; nothing is applied while the document is busy or
    // input is blocked.
    void DropPendingTexture(int x, int y, int keyState);
    // Places the dragged library entry at the window point, on the object
    // there or on the ground; the request is cleared whatever happens.
    void PlaceFromLibrary(int x, int y);
    // The picked face's hit on target in its own axes (scaled, except on a
    // photo) and the face's normal; the target's type, or -1 without a hit.
    int GetDropPointOnObject(C3DObject* target, int x, int y, gfx::Vector3& local,
                             gfx::Vector3& normal);
    [[nodiscard]] gfx::Vector3 DropPointToWorld(const C3DObject& target, const gfx::Vector3& local,
                                                const gfx::Vector3& normal) const;
    // The heading the surface gives the dropped entry; may move the point.
    float AdjustDropOnSurface(const gfx::Vector3& normal, gfx::Vector3& point);
    [[nodiscard]] gfx::Vector3 DropOnTopOfTarget(const C3DObject& target) const;
    [[nodiscard]] gfx::Vector3 DropBesideTarget(const C3DObject& target,
                                                const gfx::Vector3& local) const;
    // Lays a placed photo flat on a floor or under a ceiling; its elevation
    // (0 when it stays upright).
    float LayPhotoFlat(const C3DObject& target, C3DObject& placed,
                       const gfx::Vector3& normal) const;
    // "相同位置已有物件" when an object of the type stands exactly there.
    bool IsPositionOccupied(int type, float x, float y, float z);
    // The corners of the picked face and its first vertex's normal (the
    // face's own normal when the mesh holds none); false when the face is
    // not in the mesh.
    bool GetPickedFaceVertices(const C3DObject& object, gfx::Vector3& p, gfx::Vector3& q,
                               gfx::Vector3& r, gfx::Vector3& normal) const;
    // The nearest hit of the cursor ray on the object alone; nothing for a
    // floor seen from below or a ceiling from above.
    [[nodiscard]] std::optional<PickHit> RepickOnObject(const C3DObject& object, int x,
                                                        int y) const;
    void OnAddShadowPicture();
    // The shadow picture's entry from a .qvp, .bmp, .jpg or .tga file;
    // false (entry unchanged) for any other file.
    bool LoadShadowPictureEntry(const std::string& path);
    [[nodiscard]] const PictureCatalogEntry& GetShadowPictureEntry() const {
        return m_shadowPicture;
    }
    static bool IsHangingPicture(const C3DObject& object);
    static bool IsWallLamp(std::string_view text);
    // 0 paste on the face, 1 stack on the object, 2 snap beside it; the gap
    // in centimetres between snapped objects.
    void SetPlacementMode(int mode) { m_placementMode = mode; }
    [[nodiscard]] int GetPlacementMode() const { return m_placementMode; }
    void SetPlacementGap(float gap) { m_placementGap = gap; }
    [[nodiscard]] float GetPlacementGap() const { return m_placementGap; }

    // ---- Refining the picked face (HousViewRefine.cpp)

    // The refine command (31780): the selected surface's part at the picked
    // face switches between plain and refined; refused while the document
    // is busy, which it is meanwhile.
    void RefinePickedFace();
    void PickObjectUnderCursor() override;
    // ---- The view's own commands: options, hiding, plan icons, copy and
    // paste, adding lights and 3D text, textures over faces
    // (HousViewCommands.cpp, HousViewPaste.cpp, HousViewAddObjects.cpp,
    // HousViewFaceOptions.cpp)

    // The facts the view's command rules look at, as they are now.
    [[nodiscard]] view_commands::ViewCommandContext ReadViewCommandContext();
    bool CopySelectionToBuffer() override;
    void PasteCopyBuffer(const CCopyBuffer& buffer, bool offsetByCount, bool withUndo,
                         int pasteCount, const std::optional<CVector2D>& planPoint) override;
    void ClearCopyBuffer() override;
    void ToggleMirrorImages();
    // "修改": the first selected object of each kind, in type order, opens
    // its attribute sheet; the last one opened stays.
    void OpenSelectionProperties();
    // A left-button press on the object of the open attribute sheet shows
    // the picked face's material on its materials page.
    void ShowPickedMaterialInSheet();
    void ToggleShadows();
    // The picked wall or floor face (allFaces false) or every face of the
    // selected walls and floors becomes a mirror, or stops being one.
    void ToggleMirrorFace(C3DObject* object, int material, bool mirrorFound, bool allFaces);
    void OnMirrorSurface();
    void HideSelection();
    void ShowAllObjects();
    // 0 hides the plan icons of the selection, 1 shows them, 2 with lines.
    void SetPlanIconMode(int mode);
    void OnAddLight();
    void OnAddText3D();
    // The view's part of the commands that open a library browser (the main
    // frame opens it first): set texture deselects everything and forgets
    // the picked objects; each returns to edit mode 0.
    void OnSetTexture();
    void OnAddFurniture();
    void OnAddPicture();
    // 0: 350 ahead in the horizontal view direction at the eye's storey
    // base; 1: 350 ahead along the view direction; else the origin.
    [[nodiscard]] gfx::Vector3 GetPlacementPoint(int mode);
    // The picked face's texture and mapping go to every face of the picked
    // object from index first on (2: the sides, 0: all faces), sharing the
    // one texture, as one undo step.
    void ApplyPickedTextureToFaces(int first);
    // The kind of light that adding a light makes (1 point, 2 spot,
    // 3 directional).
    void SetLightTypeToInsert(int type) { m_lightTypeToInsert = type; }
    [[nodiscard]] int GetLightTypeToInsert() const { return m_lightTypeToInsert; }
    // ---- Video (HousViewVideo.cpp)

    // One frame of the caller's recording at its pose (see
    // VideoFrameRecorder.h); the plan keeps the camera's pose.
    void RecordVideoFrame(VideoRecording* recording);
    // ---- Deleting the selection (HousViewDeletion.cpp)

    // The selection leaves the design type by type, each kind after its
    // question unless noConfirm, as one undo step; then the storeys and the
    // plan follow and the edit mode returns to 0.
    void DeleteSelectedObjects(bool withSeparators, bool noConfirm) override;

    // ---- Anti-aliased frames and image output (HousViewImageOutput.cpp)

    // zoom 0 smooths the frame in the window (the smoothing command passes
    // 2 passes); see CHousViewImageOutput.
    bool RenderAntialiased(int passes, int zoom, float offsetX, float offsetY);
    // The view to a BMP file, asked for when path is empty; input is blocked
    // meanwhile.
    ImageOutputResult RenderToImageFile(const std::string& path);
    [[nodiscard]] CHousViewImageOutput& GetImageOutput() { return m_imageOutput; }
    // The view rendered into a thumbnail BMP (small: 100x80); whether it
    // was written.
    bool SaveThumbnail(const std::string& path, bool small) {
        return m_renderer.SaveThumbnail(path, small);
    }

    [[nodiscard]] bool IsWireframe() const override { return m_renderer.IsWireframe(); }
    [[nodiscard]] CD3DEngine& GetEngine() { return m_renderer.GetEngine(); }
    [[nodiscard]] CHousViewCamera& GetCamera() { return m_renderer.GetCamera(); }

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    // The device can be made once the canvas's context can be made current
    // and the canvas has an area.
    void SizeRenderer();

    void OnKeyEvent(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // A move's part in the copy modes and show mode: the copy taken or
    // dropped, and the hover cursor.
    void TrackCopyOnMove(int x, int y, int keyState);
    // A release in the copy modes: the copied texture or split lines go to
    // the face under the cursor, and the copy ends.
    void FinishCopyOnRelease(int x, int y, int keyState);
    void HandleKey(int vk, bool shift, bool control, bool alt);
    void HandleMouseMove(int x, int y, int keyState);
    // Photos that turn to the viewer face the camera where it stands now.
    void TurnPhotosToCamera();
    // The document's camera pose follows the view's and the design is
    // marked modified.
    void ApplyNavigationPose(const gfx::Vector3& eye, float heading, float pitch);
    ScenePickQuery MakePickQuery(int x, int y) const;
    void ClearSelectedFlags();
    void BindPlacementCommands();
    // The view's own commands and their rules; each bound command is
    // offered in the context menus.
    void BindViewCommands();
    void BindViewCommand(int command, std::function<void()> handler);
    void BindDeletionCommands();
    void BindBrowserCommands();
    // ---- The face editor: the wall-items command and the click in its mode
    void BindFaceEditorCommands();
    void OnEditWallItems();
    // In the door and window mode a click on a surface opens its face in
    // the face editor; true when it opened, whatever the answer. An
    // accepted edit picks again at the click point.
    bool OpenFaceEditorAtPick(int x, int y);
    // The copy-texture application shared by the copy mode and the texture
    // browser's drops (HousViewCopyTexture.cpp).
    void ApplySurfaceTexture(CopiedSurface& surface, int material, C3DObject* object);
    void ApplySurfaceToPicked(CopiedSurface& surface, int x, int y);
    void ApplySurfaceToAllFaces(CopiedSurface& surface, int x, int y, bool allFaces);
    // An open materials page on a textured object lists its materials again.
    void ShowTexturesInSheet(const std::vector<C3DObject*>& textured);
    // A left-button press on an object shows its face's texture in the
    // texture browser when that is open.
    void ShowPickedTextureInBrowser();
    // The browsers' placing of the dragged entry at the point.
    C3DObject* PlaceEntryAt(const LibraryDropPoint& drop);

    CHousDoc* m_pDoc;
    CGLCanvasContext m_glContext;
    CHousViewRenderer m_renderer;
    CHousViewDesignFile m_designFile;
    CHousViewImageOutput m_imageOutput;
    bool m_inputBlocked = false;
    bool m_showingHeldFrame = false;
    bool m_paintQueued = false;
    ScenePick m_picked;
    bool m_contextMenuOpen = false;
    std::optional<CVector2D> m_contextMenuPastePoint;
    bool m_middleDrag = false;
    POINT m_middleStart{};
    POINT m_panOffsets{};
    SelectionDrag m_selectionDrag;
    // Context menus, copying and show mode.
    std::function<bool(int)> m_commandFilter;
    bool m_customCursor = false;
    PictureCatalogEntry m_shadowPicture;
    int m_placementMode = 0;
    float m_placementGap = 0.0f;
    // The view's own commands.
    std::set<int> m_viewCommands;
    int m_lightTypeToInsert = 1;
};
