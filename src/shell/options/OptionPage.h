#pragma once

#include <string>

class CHousDoc;

// One page of the option sheet, free of widgets: the values its controls
// edit, the values it kept when the sheet opened, and the document. The
// options command runs the four copies on every page in page order.
class COptionPage {
public:
    explicit COptionPage(CHousDoc& doc) : m_doc(doc) {}
    virtual ~COptionPage() = default;
    COptionPage(const COptionPage&) = delete;
    COptionPage& operator=(const COptionPage&) = delete;

    // The tree item of the page; "::" separates tree levels.
    virtual std::string GetTitle() const = 0;

    // The document's settings into the page's values.
    virtual void LoadFromDocument() = 0;
    // What Cancel is to give back: the page's values, and the settings the
    // page changes while the sheet is open.
    virtual void KeepOpeningValues() = 0;
    // The page's values into the document (OK).
    virtual void StoreToDocument() = 0;
    // The kept values back into the document (Cancel).
    virtual void RestoreOpeningValues() = 0;

    CHousDoc& GetDocument() const { return m_doc; }

protected:
    CHousDoc& m_doc;
};
