/*
 * Test doubles for the wall face edit model. The surface takes its face size, origin, outline and
 * items from public fields that a test sets directly, and it keeps the list handed back to it. The
 * opening models keep door and window sizes in a plain string list and record each call made on
 * them. A test fills the fields before opening the model and reads them afterwards.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/FixedSizeText.h"
#include "plan2d/faceedit/WallFaceSurface.h"

// A surface whose face is width x height, with a plain wall outline that has
// no division positions on face 2 unless a test gives another outline.
class FakeWallFaceSurface : public IWallFaceSurface {
public:
    CVector2F size{500.0f, 300.0f};
    CVector2F origin;
    std::vector<CVector2F> outline{{0, 0}, {500, 0}, {500, 20}, {0, 20}};
    std::vector<WallFaceItem> items;
    // Stays empty until ReplaceFaceItems runs, so has_value tells whether the model handed any
    // items back.
    std::optional<std::vector<WallFaceItem>> replaced;

    CVector2F GetFaceSize(int) const override { return size; }
    CVector2F GetFaceOrigin(int) const override { return origin; }
    std::vector<CVector2F> GetOutline() const override { return outline; }
    std::vector<WallFaceItem> CopyFaceItems(int) const override { return items; }
    void ReplaceFaceItems(int, const std::vector<WallFaceItem>& faceItems) override {
        replaced = faceItems;
    }
    // Fixed answers: no twin meets an item, every hole goes through, and no twin hole is copied.
    bool TwinMeetsItem(const WallFaceItem&) const override { return false; }
    bool HoleGoesThrough(const WallFaceItem&) const override { return true; }
    std::optional<WallFaceItem> CopyHoleOfTwin(const WallFaceItem&) const override {
        return std::nullopt;
    }
};

// Sizes as a catalogue keeps them; models chosen, refitted, taken out and
// cancelled are recorded.
class FakeFaceOpeningModels : public IFaceOpeningModels {
public:
    bool catalogueOpen = true;
    std::vector<std::string> sizes{"120x210", "150x150", "70x195", "400x400"};
    CModelObject* door = nullptr;
    CModelObject* frame = nullptr;
    int chooseCount = 0;
    std::vector<WallFaceItem> refitted;
    std::vector<WallFaceItem> takenOut;
    std::optional<std::vector<WallFaceItem>> cancelled;

    bool IsCatalogueOpen() const override { return catalogueOpen; }
    // Keeps a size only when both parsed dimensions are strictly below the limits. For example,
    // limits 500 and 300 keep every listed size except 400x400, whose height fails.
    std::vector<std::string> GetDoorWindowSizes(int widthLimit, int heightLimit) override {
        std::vector<std::string> fitting;
        for (const std::string& size : sizes) {
            const FixedSize parsed = ParseFixedSize(size);
            if (parsed.width < widthLimit && parsed.height < heightLimit) {
                fitting.push_back(size);
            }
        }
        return fitting;
    }
    // Returns -1 when the exact string is already listed and 0 after appending it.
    int AddDoorWindowSize(const std::string& size) override {
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) {
            return -1;
        }
        sizes.push_back(size);
        return 0;
    }
    // Returns -1 when the size is absent and 0 after erasing the first match.
    int DeleteDoorWindowSize(const std::string& size) override {
        const auto it = std::find(sizes.begin(), sizes.end(), size);
        if (it == sizes.end()) {
            return -1;
        }
        sizes.erase(it);
        return 0;
    }
    // Counts calls and gives the item the test's door and frame pointers, which stay null unless a
    // test sets them.
    void ChooseModels(int, WallFaceItem& item) override {
        ++chooseCount;
        item.model1 = door;
        item.model2 = frame;
    }
    void RefitModels(int, const WallFaceItem& item) override { refitted.push_back(item); }
    void TakeOutModels(const WallFaceItem& item) override { takenOut.push_back(item); }
    // Keeps the whole list; has_value shows whether a cancel reached the models.
    void CancelModels(const std::vector<WallFaceItem>& items) override { cancelled = items; }
};
