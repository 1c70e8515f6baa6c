/*
 * Splits a design save into a plan made before the file is written and a commit applied only after
 * the write succeeds. UpdateShowEntryOnSave decides the target path, asking the chooser only when
 * askName is 0. CommitShowEntryOnSave then updates the document's design path and group and calls
 * UpdateShowCatalog through Run, to store, remove or add the design's entry in the showcase
 * folders.
 */
#include "document/ShowEntryOnSave.h"

#include <filesystem>
#include <utility>

#include "document/HousDoc.h"
#include "document/ShowCatalog.h"
#include "document/ShowGroupFile.h"
#include "foundation/PathUtils.h"

namespace {

// Run's request has an empty fileName, which only a find would use.
int Run(CHousDoc& document, const std::string& subfolder, const char* pattern, int operation) {
    return UpdateShowCatalog(document,
                             {document.GetProgramFolder() + subfolder, pattern, operation, ""});
}

// The name the design has, so that Enter saves over the design itself
// rather than beside it under a name that differs only in case.
std::string OfferedName(const std::string& designPath) {
    const std::filesystem::path path(designPath);
    // An empty design path gives an empty name, which the chooser treats as offering its default.
    // "Room.txt" gives "Room.dg6".
    if (designPath.empty() || HasFileExtension(designPath, "dg6")) {
        return path.filename().string();
    }
    return path.stem().string() + ".dg6";
}

}  // namespace

std::optional<ShowEntrySavePlan> UpdateShowEntryOnSave(const CHousDoc& document, int askName,
                                                       IDesignSaveChooser& chooser) {
    // Saving under the existing path: no dialog, and show values are stored only if the design was
    // modified.
    if (askName != 0) {
        return ShowEntrySavePlan{document.GetDesignPath(), std::nullopt,
                                 document.GetDesignModified() != 0};
    }
    std::optional<DesignSaveChoice> choice = chooser.ChooseDesignFile(
        OfferedName(document.GetDesignPath()), document.GetProjectDirectory());
    if (!choice) {
        return std::nullopt;
    }
    return ShowEntrySavePlan{choice->path, std::move(choice), false};
}

void CommitShowEntryOnSave(CHousDoc& document, const ShowEntrySavePlan& plan) {
    using R = ShowCatalogRequest;
    if (!plan.choice) {
        // Stores into the first catalogue that lists the design: the Show/ group files, then the
        // MyDesign/ group files, then MyDesign/NonGroup.ini. The && short-circuit stops at the
        // first that returns 1.
        if (plan.storeShowValues && Run(document, "Show/", "S*_SHOW.ini", R::kStore) == 0 &&
            Run(document, "MyDesign/", "S*_SHOW.ini", R::kStore) == 0) {
            Run(document, "MyDesign/", "NonGroup.ini", R::kStore);
        }
        return;
    }
    const DesignSaveChoice& choice = *plan.choice;
    if (IsSameDesignPath(choice.path, document.GetDesignPath())) {
        // When no group file held it and the design is going into a group, its ungrouped entry is
        // taken out instead.
        if (Run(document, "MyDesign/", "S*_SHOW.ini", R::kRemove) == 0 && choice.addToGroup) {
            Run(document, "MyDesign/", "NonGroup.ini", R::kRemove);
        }
    }
    // The path must be set first, because the add reads the document's design path to write and to
    // check for duplicates.
    document.SetDesignPath(choice.path);
    if (choice.addToGroup) {
        // AddToCatalog names the target S<group>_Show.ini from this index, so it is set before the
        // add.
        document.SetShowGroupIndex(choice.group);
        Run(document, "MyDesign/", "S*_SHOW.ini", R::kAdd);
    } else {
        // The "NonGroup.ini" pattern has no wildcard, so the add goes to the ungrouped list, which
        // UpdateShowCatalog creates empty if it is missing.
        Run(document, "MyDesign/", "NonGroup.ini", R::kAdd);
    }
}
