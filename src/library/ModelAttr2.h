#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"
#include "platform/gfx/MathTypes.h"
#include "platform/gfx/ResourceRef.h"

class C3DObject;
class CHousDoc;

namespace gfx {
class Texture;
}

// The texture browser asked for one texture file (pick mode); OK leaves the
// chosen path in chosen.
struct TexturePickRequest {
    std::string presetPath;
    std::string chosen;
};

// The photo browser asked to put a picture in place of the selected photos
// (replace mode); true when one was placed.
struct PhotoReplaceRequest {};

// What the materials page shows for the current material.
struct MaterialPageValues {
    std::string offsetU;  // "左右", centimetres when tiled
    std::string offsetV;  // "上下"
    std::string rotation;
    bool flipU = false;
    bool flipV = false;
    std::string tileWidth;
    std::string tileHeight;
    int mode = 0;  // 0 unfolded, 1 tiled
    bool proportional = true;
    bool seams = false;
    std::string seamWidth;
    std::string seamHeight;
    draw::COLORREF seamColour = 0;
    // Ambient, diffuse, specular, emissive.
    std::array<gfx::ColorValue, 4> swatches{};
    bool relief = false;
    int reliefAmount = 10;
    std::string transparency;
};

// The rules of the materials and textures page ("材質及貼圖") of the
// attribute sheet: per material of one 3D object its texture file and
// placement, relief, colours and transparency; the hollow flag of the whole
// object. Each change is one undo step of that object.
class CModelAttr2 {
public:
    enum class Swatch { Ambient, Diffuse, Specular, Emissive };
    enum class Size { Width, Height };

    CModelAttr2();
    ~CModelAttr2();
    CModelAttr2(const CModelAttr2&) = delete;
    CModelAttr2& operator=(const CModelAttr2&) = delete;

    void SetObject(CHousDoc* doc, C3DObject* object);
    [[nodiscard]] C3DObject* GetObject() const { return m_object; }

    // Opening the sheet on the material of the face picked in the 3D view
    // (-1: none).
    void Open(int pickedMaterial);
    // Refills the list, keeps the current material and reloads it.
    void RefreshMaterialList();
    // Selects a row and loads its material.
    void SelectMaterial(int row);
    void OnSelchangeMaterialList();
    // The object changed outside the page (undo, redo, a view): the page
    // shows its materials again, keeping what the person changed and has
    // not applied. True when what the page shows changed.
    bool FollowObject();

    // "套用"; false when nothing is bound or an apply is running.
    bool Apply();
    void ValueCommitted();
    void SetApplyAtOnce(bool on);
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }

    // The current material takes the texture file (an absolute path of an
    // existing file); false when the file is refused or cannot be loaded.
    bool SetTextureFile(const std::string& path);
    // "外部貼圖": a file dialog, then SetTextureFile.
    void ChooseExternalTexture();
    // "變更": the texture browser, then SetTextureFile; for a photo the photo
    // browser replaces the picked photo's picture, which then becomes the
    // texture.
    void ChooseLibraryTexture();
    // "刪除" and "預設".
    void DeleteTexture();
    void RestoreDefaults();
    // "鏤空貼圖".
    void SetHollow(bool hollow);
    [[nodiscard]] bool GetHollow() const { return m_hollow; }
    // "立體效果" and its slider.
    void SetRelief(bool on);
    void SetReliefAmount(int amount);
    // "展開" (0) and "拼貼" (1).
    void SetMode(int mode);
    // The offset and rotation spins: 0 left-right, 1 up-down, 2 rotation.
    void SpinPlacement(int which, int direction);
    void SpinTileSize(Size size, int direction);
    void CommitTileSize(Size size);
    void CommitTransparency();
    void SpinTransparency(int direction);
    void SetSeams(bool on);
    void CommitSeamSize(Size size);
    void SpinSeamSize(Size size, int direction);
    // A colour dialog on a swatch, or on the seam colour.
    void ChooseSwatchColour(Swatch swatch);
    void ChooseSeamColour();

    [[nodiscard]] const std::vector<std::string>& GetRows() const { return m_rows; }
    [[nodiscard]] const std::vector<std::string>& GetPaths() const { return m_paths; }
    [[nodiscard]] int GetCurrentMaterial() const { return m_current; }
    MaterialPageValues& Values() { return m_values; }
    [[nodiscard]] const MaterialPageValues& Values() const { return m_values; }
    // The current material as a .bmp file image: its texture, or a square
    // of its diffuse colour when it has none; empty without a material.
    [[nodiscard]] std::vector<uint8_t> GetPreviewBitmap() const;
    // The current material's texture written as "tmpbmp.bmp" into folder
    // (made when missing), for an image editor; nothing without a texture
    // or when it cannot be written.
    [[nodiscard]] std::optional<std::string> WritePreviewFile(
        const std::filesystem::path& folder) const;

    [[nodiscard]] bool IsDefaultEnabled() const;
    [[nodiscard]] bool IsTiledEnabled() const;
    [[nodiscard]] bool AreTileControlsEnabled() const;
    [[nodiscard]] bool IsSeamBoxEnabled() const;
    [[nodiscard]] bool AreSeamEditsEnabled() const;
    [[nodiscard]] bool IsChangeEnabled() const;
    [[nodiscard]] bool HasMaterial() const;

private:
    [[nodiscard]] int ObjectType() const;
    [[nodiscard]] bool HasTexture() const;
    [[nodiscard]] std::vector<std::string> PathsOfObject() const;
    [[nodiscard]] MaterialPageValues ValuesOfMaterial(int material) const;
    void FillRows();
    bool FollowObjectValues();
    // The page as the object held it when loaded or last applied.
    void KeepAsLoaded();
    void ApplyIfAtOnce();
    // Writes the page into the object as one property record; the caller
    // holds the undo group.
    void ApplyToObject();
    void ParkChangedSeamTexture(float seamWidth, float seamHeight, draw::COLORREF colour);
    void RestoreParkedTexture();
    void BuildRelief();
    void ChooseLibraryPhoto();
    void PushTextureRecord(int count, int index, gfx::ResourceRef<gfx::Texture> before,
                           gfx::ResourceRef<gfx::Texture> after);
    // Whether the object is still the one bound after a modal dialog.
    [[nodiscard]] bool StillBound(const C3DObject* object) const { return m_object == object; }

    CHousDoc* m_doc = nullptr;
    C3DObject* m_object = nullptr;
    int m_current = 0;
    std::vector<std::string> m_rows;
    std::vector<std::string> m_paths;
    MaterialPageValues m_values;
    bool m_hollow = false;
    // What the page showed when it loaded or last applied, which tells the
    // person's changes from the object's.
    MaterialPageValues m_loaded;
    std::vector<std::string> m_loadedPaths;
    bool m_loadedHollow = false;
    bool m_applyAtOnce = true;
    bool m_busy = false;
    bool m_spinning = false;
    // Last accepted texts, for refused entries.
    float m_acceptedTileWidth = 0.0f;
    float m_acceptedTileHeight = 0.0f;
    std::string m_lastSeamWidth;
    std::string m_lastSeamHeight;
    // The grey copy of the current texture a relief map is computed from.
    gfx::ResourceRef<gfx::Texture> m_reliefSource;
    // The folder of the last external texture of the run.
    std::string m_lastExternalFile;
};
