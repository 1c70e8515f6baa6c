#pragma once

#include <string>

#include "shell/options/OptionPage.h"

// The option page of the lines printed with 3D images: the company and its
// contacts, a page header, and the design's date, which is shown only.
class CDesignerDlg : public COptionPage {
public:
    struct Values {
        std::string company;    // [Designer] DESIGNER
        std::string telephone;  // TELEPHONE
        std::string fax;        // FAX
        std::string address;    // ADDRESS
        std::string headInfo;   // HEADINFO
        bool operator==(const Values&) const = default;
    };

    explicit CDesignerDlg(CHousDoc& doc) : COptionPage(doc) {}

    std::string GetTitle() const override { return "使用者資訊設定"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    // The document is unchanged before OK; the page takes its opening lines
    // back.
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }
    const std::string& GetYear() const;
    const std::string& GetMonth() const;
    const std::string& GetDay() const;

private:
    Values m_values;
    Values m_opening;
};
