#pragma once

#include <string>

#include "objects/CatalogDatabase.h"

// A catalogue that opens and holds nothing: its scans find no entries and its
// rates and sorts change nothing. A test's catalogue derives from it and
// answers only the look-ups the test is about.
class COpenEmptyCatalogue : public CCatalogDatabase {
public:
    int Open(const std::string&) override { return 1; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void ScanModelFolder(const std::string&, CatalogEntryList&) override {}
    void ScanPictureFolder(const std::string&, CatalogEntryList&) override {}
    void ScanTextureFolder(const std::string&, CatalogEntryList&) override {}
    void SetModelRate(const std::string&, int) override {}
    void SetPictureRate(const std::string&, int) override {}
    void SetTextureRate(const std::string&, int) override {}
    int SortModelsByRate(CatalogEntryList&) override { return 0; }
    int SortPicturesByRate(CatalogEntryList&) override { return 0; }
    int SortTexturesByRate(CatalogEntryList&) override { return 0; }
};
