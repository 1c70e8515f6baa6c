#pragma once

#include <string>
#include <vector>

#include "foundation/WallFaceItem.h"

// The door and window side of the face editor: the fixed opening sizes of
// the catalogue, and the door, window and frame models that stand in the
// openings. The editor's rules call it; the program answers with the
// document, tests with a fake.
class IFaceOpeningModels {
public:
    virtual ~IFaceOpeningModels() = default;

    // ---- Fixed sizes ("120x210")

    // True while the catalogue is open, so its sizes can be stored.
    [[nodiscard]] virtual bool IsCatalogueOpen() const = 0;
    // The sizes strictly below the limits (the face size truncated), the
    // catalogue's own or the built-in ones.
    [[nodiscard]] virtual std::vector<std::string> GetDoorWindowSizes(int widthLimit,
                                                                      int heightLimit) = 0;
    // 0 stored or deleted; negative on failure (E_FAIL: the size exists).
    virtual int AddDoorWindowSize(const std::string& size) = 0;
    virtual int DeleteDoorWindowSize(const std::string& size) = 0;

    // ---- Models in openings

    // A new door/window rectangle passed the placement rules: let the user
    // pick its door or window (and, for a door, its frame) and fit them
    // into it; item.model1 and item.model2 are set, null when none was
    // placed.
    virtual void ChooseModels(int face, WallFaceItem& item) = 0;
    // The item's opening changed: its models are fitted to it again. The
    // placement each model had before its first refit is kept for Cancel.
    virtual void RefitModels(int face, const WallFaceItem& item) = 0;
    // The item is being deleted: its models leave the design with delete
    // records on the undo list.
    virtual void TakeOutModels(const WallFaceItem& item) = 0;
    // Cancel: models of deleted applied items come back, models of new
    // items leave, refitted models go back to where they stood.
    virtual void CancelModels(const std::vector<WallFaceItem>& items) = 0;
};
