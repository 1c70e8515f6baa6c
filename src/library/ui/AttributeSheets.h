#pragma once

#include <memory>
#include <vector>

#include "document/AttributeSheetLink.h"
#include "library/ui/AttributePage.h"

class CHousDoc;
class wxPropertySheetDialog;
class wxWindow;

// The main frame's object attribute sheet: the pages, kept for the whole
// run, and the one modeless sheet that shows those serving the object it was
// opened for. The sheet closes when its object leaves the scene.
class CAttributeSheets : public IAttributeSheets {
public:
    // The sheet's windows are children of owner.
    CAttributeSheets(CHousDoc& doc, wxWindow* owner);
    ~CAttributeSheets() override;
    CAttributeSheets(const CAttributeSheets&) = delete;
    CAttributeSheets& operator=(const CAttributeSheets&) = delete;

    void AddPage(std::unique_ptr<IAttributePage> page);

    // IAttributeSheets
    void OpenPropertySheet(C3DObject& object, int pickedMaterial) override;
    void CloseSheet() override;
    void KeepTypedValues() override;
    void ObjectLeaving(const CDesignObject* object) override;
    void RefreshAttributePages() override;
    void SelectMaterial(const C3DObject& object, int material) override;
    void TexturesChanged(const C3DObject& object) override;
    void ShadowLightsChosen() override;

    [[nodiscard]] wxPropertySheetDialog* GetSheet() const { return m_sheet; }
    [[nodiscard]] const C3DObject* GetObject() const { return m_object; }

private:
    // Pages keep their edits only when their object stays.
    void Close(bool objectStays);

    CHousDoc& m_doc;
    wxWindow* m_owner;
    std::vector<std::unique_ptr<IAttributePage>> m_pages;
    // The pages the open sheet shows.
    std::vector<IAttributePage*> m_shown;
    wxPropertySheetDialog* m_sheet = nullptr;
    C3DObject* m_object = nullptr;
};
