#pragma once

#include <optional>
#include <vector>

#include "foundation/Vector2F.h"
#include "foundation/WallFaceItem.h"

// What the face editor needs of the surface whose face it edits: the face's
// size and origin, the surface outline and the face's items. Tests give a
// fake; the program gives the wall, floor or ceiling itself.
class IWallFaceSurface {
public:
    virtual ~IWallFaceSurface() = default;

    [[nodiscard]] virtual CVector2F GetFaceSize(int face) const = 0;
    [[nodiscard]] virtual CVector2F GetFaceOrigin(int face) const = 0;
    [[nodiscard]] virtual std::vector<CVector2F> GetOutline() const = 0;
    // Copies of the face's items, in the surface's order.
    [[nodiscard]] virtual std::vector<WallFaceItem> CopyFaceItems(int face) const = 0;
    // The face's items become exactly these (the others stay as they are),
    // and the design is marked modified.
    virtual void ReplaceFaceItems(int face, const std::vector<WallFaceItem>& items) = 0;
    // Whether the twin a hole of the face would get across the wall meets
    // an item that stays on the face it lands on.
    [[nodiscard]] virtual bool TwinMeetsItem(const WallFaceItem& hole) const = 0;
    // Whether a hole of the face would find a face across the surface to
    // come out of, where the surface has another side.
    [[nodiscard]] virtual bool HoleGoesThrough(const WallFaceItem& hole) const = 0;
    // The hole across the wall that the twin item stands for, as it is now.
    [[nodiscard]] virtual std::optional<WallFaceItem> CopyHoleOfTwin(
        const WallFaceItem& twin) const = 0;
};
