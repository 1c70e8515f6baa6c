#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/ShowEntryOnSave.h"
#include "foundation/FileDialogExtras.h"

class CHousDoc;

// The design's save dialog: the file, and whether the design joins one of
// the user's show groups ("MyDesign/S<n>_Show.ini") when it is saved.
class CDesignSaveDlg : public IDesignSaveChooser, public IFileDialogExtras {
public:
    static constexpr const char* kFilter = "QVP6 Design File (*.dg6)|*.dg6||";
    static constexpr const char* kDefaultName = "default.dg6";
    static constexpr const char* kGroupLabel = "群組";
    static constexpr const char* kCheckLabel = "儲存開啟路徑至專案作品中的";

    explicit CDesignSaveDlg(const CHousDoc& document);

    // Asks for the file, proposing the name in the folder.
    std::optional<DesignSaveChoice> ChooseDesignFile(const std::string& proposedName,
                                                     const std::string& folder) override;

    // The box is enabled unless the design's own group is locked
    // (GROUPLOCK not 0); then the groups are listed. A design can only join
    // a group that exists, so the box is disabled while there is none.
    void OnInitDialog();
    // The names of "S0_Show.ini", "S1_Show.ini" ... up to the first number
    // missing, each at most 99 bytes in the file's encoding; entry 0 chosen.
    void FillGroupCombo();

    bool IsCheckEnabled() const { return m_checkEnabled; }
    int GetCheck() const { return m_check; }
    // A disabled box keeps its state.
    void SetCheck(int check);
    const std::vector<std::string>& GetGroupNames() const { return m_groupNames; }
    // -1 while there is no group.
    int GetGroupSelection() const { return m_groupSelection; }
    void SetGroupSelection(int selection);

    // What the dialog holds when it closes, for the chosen path.
    DesignSaveChoice GetChoice(std::string path) const;

    void OnSelectionChange(const std::string&, int) override {}

private:
    std::string MyDesignFolder() const;

    const CHousDoc& m_document;
    bool m_checkEnabled = false;
    int m_check = 0;
    std::vector<std::string> m_groupNames;
    int m_groupSelection = -1;
};
