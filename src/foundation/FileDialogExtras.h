#pragma once

#include <string>

// The rules of the controls a file dialog shows beside its own (a group
// choice, a preview, a check box). The real dialog tells them what the user
// selected; tests tell them the same through the prompt seam's request.
class IFileDialogExtras {
public:
    virtual ~IFileDialogExtras() = default;
    // The selected file (empty when none) or the filter (from 0) changed.
    virtual void OnSelectionChange(const std::string& path, int filterIndex) = 0;
};
