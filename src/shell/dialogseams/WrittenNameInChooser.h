#pragma once

#include <memory>
#include <string>

class wxFileDialog;

// While one exists, the name a person accepts in the save chooser is first
// given the filter's extension in the chooser's own name field, as the file
// will be written: the chooser then asks whether to replace that file, not
// the one the typed name names ("other" typed over an existing "other.dg6"
// is asked about; beside an existing "other" it is not).
class CWrittenNameInChooser {
public:
    CWrittenNameInChooser(wxFileDialog& chooser, std::string filter);
    ~CWrittenNameInChooser();
    CWrittenNameInChooser(const CWrittenNameInChooser&) = delete;
    CWrittenNameInChooser& operator=(const CWrittenNameInChooser&) = delete;

    struct Hook;

private:
    std::unique_ptr<Hook> m_hook;
};
