#include <gtest/gtest.h>

#include "document/TilePatternLink.h"

TEST(TilePatternLink, OnlyALibraryDragLetGoOverTheEditorIsRelayed) {
    const struct {
        const char* name;
        bool texture;
        bool placing;
        bool overEditor;
        ViewLeftUp expected;
    } cases[] = {
        // The texture must not also be painted on the surface behind.
        {"texture over the editor", true, false, true, ViewLeftUp::RelayToTileEditor},
        {"furniture over the editor", false, true, true, ViewLeftUp::RelayToTileEditor},
        {"texture over the view", true, false, false, ViewLeftUp::DropTexture},
        {"furniture over the view", false, true, false, ViewLeftUp::PlaceEntry},
        // A selection drag of the view ends in the view wherever it is let go.
        {"no drag over the editor", false, false, true, ViewLeftUp::OwnRelease},
        {"no drag over the view", false, false, false, ViewLeftUp::OwnRelease},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecideViewLeftUp(c.texture, c.placing, c.overEditor), c.expected) << c.name;
    }
}
