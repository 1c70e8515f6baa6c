/*
 * Lets the face editor be tested without a design. A fixed wall outline supplies the face sizes,
 * and a plain item list stands in for each face's items and records every replacement. A second
 * fake offers four built-in opening sizes filtered by the space available and counts model choices
 * and cancellations. The rectangle helper builds items on the wall's front face for the tests to
 * place.
 */
#pragma once

// A face to edit without a design: a wall whose outline has a partition
// meeting its back, its items, and the built-in opening sizes without a
// catalogue. What the editor hands back is kept for the test to read.

#include <string>
#include <vector>

#include "foundation/WallFaceItem.h"
#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/WallFaceSurface.h"

// Faces 0 and 1 have a fixed size. Each face from 2 upward is one edge of the outline, running
// from vertex face-2 to vertex face-1.
class FakeFaceSurface : public IWallFaceSurface {
public:
    // The wall's front is the side face 2, 500 long and 280 high; the
    // partition joins its back between 240 and 260 from the far end.
    static constexpr int kFrontFace = 2;

    CVector2F GetFaceSize(int face) const override {
        // Faces 0 and 1 are always 500 by 200, whatever the outline holds.
        if (face < 2) {
            return {500.0f, 200.0f};
        }
        // The modulo closes the outline. For the eight vertices, face 9 runs from (0,20) back to
        // (0,0), giving a length of 20. Face 2 runs from (0,0) to (500,0), giving 500 by 280.
        // Faces above 9 read past the outline.
        const CVector2F a = outline[size_t(face - 2)];
        const CVector2F b = outline[size_t(face - 1) % outline.size()];
        return {(b - a).GetLength(), height};
    }
    // Every face reports the same origin.
    CVector2F GetFaceOrigin(int) const override { return {0.0f, 200.0f}; }
    std::vector<CVector2F> GetOutline() const override { return outline; }
    std::vector<WallFaceItem> CopyFaceItems(int face) const override {
        std::vector<WallFaceItem> copies;
        for (const WallFaceItem& item : items) {
            if (item.face == face) {
                copies.push_back(item);
            }
        }
        return copies;
    }
    // Drops every item of the face, then appends the replacement. Items of other faces keep their
    // order ahead of the new ones, and replaced counts the calls.
    void ReplaceFaceItems(int face, const std::vector<WallFaceItem>& replacement) override {
        std::erase_if(items, [face](const WallFaceItem& item) { return item.face == face; });
        items.insert(items.end(), replacement.begin(), replacement.end());
        ++replaced;
    }
    // The twin side never meets an item, every hole goes through, and no twin ever has a hole to
    // copy.
    bool TwinMeetsItem(const WallFaceItem&) const override { return false; }
    bool HoleGoesThrough(const WallFaceItem&) const override { return true; }
    std::optional<WallFaceItem> CopyHoleOfTwin(const WallFaceItem&) const override {
        return std::nullopt;
    }

    // The outline is a 500 by 20 wall with a 20-wide partition between x 240 and 260 that runs
    // back to y 200.
    std::vector<CVector2F> outline = {{0, 0},     {500, 0},   {500, 20}, {260, 20},
                                      {260, 200}, {240, 200}, {240, 20}, {0, 20}};
    float height = 280.0f;
    std::vector<WallFaceItem> items;
    int replaced = 0;
};

class FakeOpeningModels : public IFaceOpeningModels {
public:
    bool IsCatalogueOpen() const override { return false; }
    // Returns the built-in sizes in table order, with no catalogue involved.
    std::vector<std::string> GetDoorWindowSizes(int widthLimit, int heightLimit) override {
        std::vector<std::string> fitting;
        const struct {
            const char* text;
            int width;
            int height;
        } builtIn[] = {{"120x210", 120, 210},
                       {"150x150", 150, 150},
                       {"70x195", 70, 195},
                       {"400x400", 400, 400}};
        for (const auto& size : builtIn) {
            // Both limits are strict. With limits of 500 and 280, the sizes 120x210, 150x150 and
            // 70x195 fit. 400x400 fails on height, and a width limit of exactly 120 would drop
            // 120x210.
            if (size.width < widthLimit && size.height < heightLimit) {
                fitting.emplace_back(size.text);
            }
        }
        return fitting;
    }
    // Adding or deleting a size always fails with -1, so the list cannot change.
    int AddDoorWindowSize(const std::string&) override { return -1; }
    int DeleteDoorWindowSize(const std::string&) override { return -1; }
    void ChooseModels(int, WallFaceItem&) override { ++chosen; }
    void RefitModels(int, const WallFaceItem&) override {}
    void TakeOutModels(const WallFaceItem&) override {}
    void CancelModels(const std::vector<WallFaceItem>&) override { ++cancelled; }

    int chosen = 0;
    int cancelled = 0;
};

// The item is always on the front face, with cutOut passed through and its corners taken from the
// two points.
inline WallFaceItem FaceRectangle(int cutOut, CVector2F first, CVector2F second) {
    WallFaceItem item(FakeFaceSurface::kFrontFace, cutOut, WallFaceItem::kRectangle);
    item.SetCorners(first, second);
    return item;
}
