/*
 * Carries out the face editor's door and window operations on a real document. Size lists come
 * from the catalogue when it is open and from the built-in list otherwise. Models come from the
 * browser callback, get fitted into the opening and are tracked so Cancel can undo the session.
 * Three records drive the rollback: m_placedHere holds models placed during the session,
 * m_takenOut holds models removed with delete records pushed to the undo history, and m_placements
 * holds snapshots taken before a refit. CancelModels reads all three and then clears m_takenOut
 * and m_placements. m_placedHere stays as it is.
 */
#include "plan2d/faceedit/openings/DocumentFaceOpeningModels.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "objects/2DPictureShape.h"
#include "objects/CatalogDatabase.h"
#include "objects/HistoryRecord.h"
#include "objects/LibraryCatalog.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

namespace {

int PositionIn(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    const auto found = std::find(list.begin(), list.end(), object);
    // Returns -1 when the object is not in the list.
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// At position when the list is still that long, else at its end.
void InsertAt(std::vector<CDesignObject*>& list, CDesignObject* object, int position) {
    // Example: position 5 in a list of 3 appends. A negative position turns into a huge size_t, so
    // it appends as well.
    const auto at =
        static_cast<std::size_t>(position) <= list.size() ? list.begin() + position : list.end();
    list.insert(at, object);
}

}  // namespace

CDocumentFaceOpeningModels::CDocumentFaceOpeningModels(CHousDoc& doc, CWallObject& surface,
                                                       FaceModelBrowser browser)
    : m_doc(doc),
      m_surface(surface),
      m_browser(std::move(browser)),
      m_catalogue(CreateCatalogDatabase()) {
    // Opens only a catalogue the factory made that is not yet open. The size methods check IsOpen
    // on each call, so they use the built-in list whenever the catalogue is not open.
    if (m_catalogue && !m_catalogue->IsOpen()) {
        m_catalogue->Open(CLibraryCatalog::GetCatalogFilePath(doc.GetProgramFolder()));
    }
    if (const CDesignScene* scene = GetScene()) {
        // Saved so that Cancel can rewind object numbering. It stays 0 when there is no 3D view or
        // scene.
        m_idCounter = scene->GetObjectIdCounter();
    }
}

CDocumentFaceOpeningModels::~CDocumentFaceOpeningModels() {
    if (m_catalogue && m_catalogue->IsOpen()) {
        m_catalogue->Close();
    }
}

// ---- Fixed sizes

bool CDocumentFaceOpeningModels::IsCatalogueOpen() const {
    return m_catalogue && m_catalogue->IsOpen();
}

std::vector<std::string> CDocumentFaceOpeningModels::GetDoorWindowSizes(int widthLimit,
                                                                        int heightLimit) {
    std::vector<std::string> sizes;
    if (IsCatalogueOpen()) {
        m_catalogue->GetDoorWindowSizes(sizes, widthLimit, heightLimit);
    } else {
        AppendBuiltInDoorWindowSizes(sizes, widthLimit, heightLimit);
    }
    return sizes;
}

int CDocumentFaceOpeningModels::AddDoorWindowSize(const std::string& size) {
    return IsCatalogueOpen() ? m_catalogue->AddDoorWindowSize(size) : 1;
}

int CDocumentFaceOpeningModels::DeleteDoorWindowSize(const std::string& size) {
    return IsCatalogueOpen() ? m_catalogue->DeleteDoorWindowSize(size) : 1;
}

// ---- Models in openings

CDesignScene* CDocumentFaceOpeningModels::GetScene() const {
    I3DView* view = m_doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

bool CDocumentFaceOpeningModels::IsInScene(const CModelObject* model) const {
    const CDesignScene* scene = GetScene();
    return scene != nullptr && scene->IsModelInScene(model);
}

void CDocumentFaceOpeningModels::ChooseModels(int face, WallFaceItem& item) {
    // Both models are cleared first, so the item loses its earlier models even when no browser is
    // set or the browser places nothing.
    item.model1 = nullptr;
    item.model2 = nullptr;
    if (!m_browser) {
        return;
    }
    const FaceModelChoice chosen = m_browser(kDoorWindowBrowser);
    item.model1 = TakeChosenModel(face, item, chosen.placed);
    // The frame browser runs only for a door whose first model reached the scene.
    if (item.model1 != nullptr && chosen.door) {
        item.model2 = TakeChosenModel(face, item, m_browser(kDoorFrameBrowser).placed);
    }
}

CModelObject* CDocumentFaceOpeningModels::TakeChosenModel(int face, const WallFaceItem& item,
                                                          CModelObject* placed) {
    // A model the scene does not hold is neither fitted nor recorded.
    if (!IsInScene(placed)) {
        return nullptr;
    }
    // Recorded as placed here, so Cancel discards this model instead of restoring it.
    m_placedHere.insert(placed);
    FitModelToOpening(m_surface, face, item, *placed);
    m_doc.UpdateAllViews(kFullRefreshHint);
    return placed;
}

void CDocumentFaceOpeningModels::RefitModels(int face, const WallFaceItem& item) {
    for (CModelObject* model : {item.model1, item.model2}) {
        if (!IsInScene(model)) {
            continue;
        }
        // A model placed here leaves on Cancel: where it stood before does
        // not matter.
        if (!m_placedHere.contains(model)) {
            // try_emplace keeps only the first snapshot, so after several refits in one session
            // Cancel still returns the model to its placement before the first refit.
            m_placements.try_emplace(model, *model);
        }
        FitModelToOpening(m_surface, face, item, *model);
    }
}

void CDocumentFaceOpeningModels::TakeOutModels(const WallFaceItem& item) {
    std::vector<CModelObject*> leaving;
    for (CModelObject* model : {item.model1, item.model2}) {
        // model1 and model2 may be the same object, and that object is taken out only once.
        if (IsInScene(model) && std::find(leaving.begin(), leaving.end(), model) == leaving.end()) {
            leaving.push_back(model);
        }
    }
    // Counts the models that will get delete records, and each of those records is given this
    // count.
    const auto recorded = static_cast<int>(
        std::count_if(leaving.begin(), leaving.end(),
                      [this](const CModelObject* model) { return !m_placedHere.contains(model); }));
    for (CModelObject* model : leaving) {
        if (m_placedHere.contains(model)) {
            // A model placed in this session leaves without a record, while an older model gets an
            // undo record.
            Discard(*model);
        } else {
            TakeOut(*model, recorded);
        }
    }
}

void CDocumentFaceOpeningModels::TakeOut(CModelObject& model, int groupCount) {
    // Dereferenced without a check: the caller passes only models that IsInScene found, and
    // finding one needs a scene.
    CDesignScene& scene = *GetScene();
    TakenOut taken;
    taken.model = &model;
    // Positions are taken before removal so that PutBack can reinsert the model and its icon where
    // they stood.
    taken.position = PositionIn(scene.Objects(kModelObjectType), &model);
    if (C2DPictureShape* icon = model.GetPlanIcon()) {
        taken.symbolPosition = PositionIn(scene.Objects(kModelIconShapeType), icon);
        scene.DeselectObject(kModelIconShapeType, icon);
        scene.RemoveObject(kModelIconShapeType, icon);
    }
    scene.DeselectObject(kModelObjectType, &model);
    scene.RemoveObject(kModelObjectType, &model);
    m_doc.ReleaseCopiedObject(&model);

    // The record keeps the model alive from here on; its undo puts the
    // model back at its place in the list.
    auto record = std::make_unique<HistoryRecord>();
    record->count = groupCount;
    record->objectType = kModelObjectType;
    record->operation = kHistoryDelete;
    record->value = taken.position;
    // From here the record owns the model through the unique_ptr.
    record->before = HistoryObject{nullptr, std::unique_ptr<CDesignObject>(&model)};
    m_doc.PushUndoRecord(std::move(record));
    m_takenOut.push_back(taken);
}

void CDocumentFaceOpeningModels::Discard(CModelObject& model) {
    // As in TakeOut, callers pass only models found in the scene.
    CDesignScene& scene = *GetScene();
    if (C2DPictureShape* icon = model.GetPlanIcon()) {
        scene.DeselectObject(kModelIconShapeType, icon);
        scene.RemoveObject(kModelIconShapeType, icon);
    }
    scene.DeselectObject(kModelObjectType, &model);
    scene.RemoveObject(kModelObjectType, &model);
    // Drops the model's add record, so undo cannot bring back a model that is about to be freed.
    m_doc.DropUndoRecord(kHistoryAdd, kModelObjectType, &model);
    // Clears the document's current and last-placed pointers, which could still name this model.
    m_doc.SetCurrentFurniture(nullptr);
    m_doc.SetLastPlacedObject(nullptr);
    m_doc.ReleaseCopiedObject(&model);
    // Freed with this object: the editor's items may still name it.
    m_discarded.emplace_back(&model);
}

void CDocumentFaceOpeningModels::PutBack(const TakenOut& taken) {
    // Takes the delete record back out of the history. The model returns only when that record
    // still owns this exact model; otherwise nothing changes.
    std::unique_ptr<HistoryRecord> record =
        m_doc.DropUndoRecord(kHistoryDelete, kModelObjectType, taken.model);
    auto* kept = record != nullptr ? std::get_if<HistoryObject>(&record->before) : nullptr;
    if (kept == nullptr || kept->owned.get() != taken.model) {
        return;
    }
    CDesignScene& scene = *GetScene();
    // Ownership passes from the record to the scene's list.
    InsertAt(scene.Objects(kModelObjectType), kept->owned.release(), taken.position);
    C2DPictureShape* icon = taken.model->GetPlanIcon();
    // The icon goes back only when a list position for it was saved.
    if (icon != nullptr && taken.symbolPosition >= 0) {
        InsertAt(scene.Objects(kModelIconShapeType), icon, taken.symbolPosition);
    }
}

void CDocumentFaceOpeningModels::CancelModels(const std::vector<WallFaceItem>& items) {
    CDesignScene* scene = GetScene();
    // With no scene nothing is undone, and the records are kept.
    if (scene == nullptr) {
        return;
    }
    std::set<const CModelObject*> comingBack;
    bool changed = false;
    for (const WallFaceItem& item : items) {
        for (CModelObject* model : {item.model1, item.model2}) {
            // An item that was applied and then removed in the editor brings its models back. A
            // new item that was never applied discards the models placed here. An item that was
            // applied and is still present keeps its models.
            if (item.applied != 0 && item.deleted != 0) {
                comingBack.insert(model);
            } else if (item.applied == 0 && item.deleted == 0 && m_placedHere.contains(model) &&
                       IsInScene(model)) {
                Discard(*model);
                changed = true;
            }
        }
    }
    // Newest first, so that each comes back to the place it left.
    for (auto taken = m_takenOut.rbegin(); taken != m_takenOut.rend(); ++taken) {
        // Skips any model that is already back in the scene.
        if (comingBack.contains(taken->model) && !IsInScene(taken->model)) {
            PutBack(*taken);
            changed = true;
        }
    }
    for (const auto& [model, placement] : m_placements) {
        if (IsInScene(model)) {
            placement.Restore(*model);
            changed = true;
        }
    }
    // The numbers of the models placed here are free again once none of
    // them is left, since no record can bring one back.
    if (std::none_of(m_placedHere.begin(), m_placedHere.end(),
                     [this](const CModelObject* model) { return IsInScene(model); })) {
        scene->SetObjectIdCounter(m_idCounter);
    }
    // m_placedHere is not cleared, so a later Cancel still treats those models as session
    // placements.
    m_takenOut.clear();
    m_placements.clear();
    if (changed) {
        m_doc.UpdateAllViews(kFullRefreshHint);
    }
}
