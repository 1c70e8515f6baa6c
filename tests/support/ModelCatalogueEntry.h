#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "library/ModelCatalogEntry.h"
#include "library/ModelDatabase.h"
#include "objects/LibraryCatalog.h"

// The catalogue's entry of a model file of the program folder's library,
// found by a scan of the model folder as the furniture browser finds it.
inline ModelCatalogEntry FindModelCatalogueEntry(const std::string& programFolder,
                                                 const std::string& modelFolder,
                                                 const std::string& fileName) {
    CLibraryCatalog catalog(std::make_unique<CModelDatabase>(), programFolder);
    catalog.SetKind(kCatalogKindModels);
    CatalogEntryList list;
    catalog.GetFolderEntries(modelFolder, list);
    for (const std::shared_ptr<void>& item : list) {
        const auto& entry = *std::static_pointer_cast<ModelCatalogEntry>(item);
        if (entry.filePath.ends_with("/" + fileName)) {
            ModelCatalogEntry copy;
            copy.name = entry.name;
            copy.filePath = entry.filePath;
            copy.width = entry.width;
            copy.depth = entry.depth;
            copy.height = entry.height;
            copy.price = entry.price;
            return copy;
        }
    }
    ADD_FAILURE() << fileName << " is not in the catalogue";
    return {};
}
