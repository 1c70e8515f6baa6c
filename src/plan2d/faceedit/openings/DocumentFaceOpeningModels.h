#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/openings/OpeningModelFit.h"

class CCatalogDatabase;
class CDesignScene;
class CHousDoc;
class CModelObject;
class CWallObject;

// What the library browser placed: the model (null when none) and, when
// doors and windows were offered, whether it is a door.
struct FaceModelChoice {
    CModelObject* placed = nullptr;
    bool door = false;
};

// Runs the library browser modally in a mode: kDoorWindowBrowser or
// kDoorFrameBrowser. The shell answers with the furniture browser, tests
// with a fake that places a model as the browser does.
using FaceModelBrowser = std::function<FaceModelChoice(int mode)>;

// The face editor's doors and windows in a real design: the fixed sizes of
// the program's catalogue and the models of the document's scene, with
// their undo records in the document's history.
//
// Models the items name are not this object's: it uses none that has left
// the scene, except those it took out itself. On Cancel, models placed
// while the editor was open leave the design (and are freed with this
// object) with the object numbers they took, models it took out come back
// where they stood, and models it refitted go back to the placement they
// had before.
class CDocumentFaceOpeningModels : public IFaceOpeningModels {
public:
    static constexpr int kDoorWindowBrowser = 2;
    static constexpr int kDoorFrameBrowser = 3;

    // Opens the catalogue that the program's catalogue factory makes on the
    // program folder's catalogue file.
    CDocumentFaceOpeningModels(CHousDoc& doc, CWallObject& surface, FaceModelBrowser browser);
    ~CDocumentFaceOpeningModels() override;
    CDocumentFaceOpeningModels(const CDocumentFaceOpeningModels&) = delete;
    CDocumentFaceOpeningModels& operator=(const CDocumentFaceOpeningModels&) = delete;

    [[nodiscard]] bool IsCatalogueOpen() const override;
    [[nodiscard]] std::vector<std::string> GetDoorWindowSizes(int widthLimit,
                                                              int heightLimit) override;
    // 1 while the catalogue is not open.
    int AddDoorWindowSize(const std::string& size) override;
    int DeleteDoorWindowSize(const std::string& size) override;

    void ChooseModels(int face, WallFaceItem& item) override;
    void RefitModels(int face, const WallFaceItem& item) override;
    void TakeOutModels(const WallFaceItem& item) override;
    void CancelModels(const std::vector<WallFaceItem>& items) override;

private:
    // A model taken out of the design with a delete record, and where it
    // and its plan symbol stood in their lists (-1 none).
    struct TakenOut {
        CModelObject* model = nullptr;
        int position = -1;
        int symbolPosition = -1;
    };

    [[nodiscard]] CDesignScene* GetScene() const;
    [[nodiscard]] bool IsInScene(const CModelObject* model) const;
    // The browser's model fitted into the item's opening; null when it
    // placed none.
    CModelObject* TakeChosenModel(int face, const WallFaceItem& item, CModelObject* placed);
    void TakeOut(CModelObject& model, int groupCount);
    // A model placed while the editor was open leaves the design and its
    // add record the history, as if it had never been placed.
    void Discard(CModelObject& model);
    void PutBack(const TakenOut& taken);

    CHousDoc& m_doc;
    CWallObject& m_surface;
    FaceModelBrowser m_browser;
    std::unique_ptr<CCatalogDatabase> m_catalogue;
    // The scene's next object number when the editor opened.
    double m_idCounter = 0.0;
    std::set<const CModelObject*> m_placedHere;
    std::vector<TakenOut> m_takenOut;
    std::map<CModelObject*, COpeningModelPlacement> m_placements;
    std::vector<std::unique_ptr<CModelObject>> m_discarded;
};
