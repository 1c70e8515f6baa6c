#include <gtest/gtest.h>

#include "document/TilePatternLink.h"

TEST(TilePatternLink, OnlyADragOfATextureOrEntryLetGoOverTheEditorIsRelayed) {
    const struct {
        const char* name;
        bool texture;
        bool placing;
        bool copying;
        bool overEditor;
        ViewLeftUp expected;
    } cases[] = {
        // The texture must not also be painted on the surface behind.
        {"texture over the editor", true, false, false, true, ViewLeftUp::RelayToTileEditor},
        {"furniture over the editor", false, true, false, true, ViewLeftUp::RelayToTileEditor},
        {"face texture over the editor", false, false, true, true, ViewLeftUp::RelayToTileEditor},
        {"texture over the view", true, false, false, false, ViewLeftUp::DropTexture},
        {"furniture over the view", false, true, false, false, ViewLeftUp::PlaceEntry},
        // The copy mode applies the face texture in the view's own release.
        {"face texture over the view", false, false, true, false, ViewLeftUp::OwnRelease},
        // A selection drag of the view ends in the view wherever it is let go.
        {"no drag over the editor", false, false, false, true, ViewLeftUp::OwnRelease},
        {"no drag over the view", false, false, false, false, ViewLeftUp::OwnRelease},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecideViewLeftUp(c.texture, c.placing, c.copying, c.overEditor), c.expected)
            << c.name;
    }
}
