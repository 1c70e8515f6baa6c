#include "foundation/PackageEntryNames.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ResourceUse.h"

namespace {

TEST(PackageEntryNames, ALevelKeepsTheSpellingItWasFirstGivenUnderItsOwnParent) {
    CUnpackedNames names("/dest/");
    EXPECT_EQ(names.LocalPath("SModel/a.qvx"), "/dest/SModel/a.qvx");
    EXPECT_EQ(names.LocalPath("smodel/Der/b.qvx"), "/dest/SModel/Der/b.qvx");
    EXPECT_EQ(names.LocalPath("SMODEL/der//c.qvx"), "/dest/SModel/Der/c.qvx");
    // The same name under another parent is another level.
    EXPECT_EQ(names.LocalPath("STexture/DER"), "/dest/STexture/DER");
    EXPECT_EQ(names.LocalPath("der"), "/dest/der");
    EXPECT_EQ(names.LocalPath(""), "/dest/");
}

// A path of `depth` levels, spelt alternately "a" and "A", named 1,000 times
// by one table: the key bytes that naming looked up per byte of the path.
double KeyBytesPerPathByteNamingDeepPath(int depth) {
    std::string deep = "a";
    for (int level = 1; level < depth; ++level) {
        deep += level % 2 == 0 ? "/a" : "/A";
    }
    CUnpackedNames names("/dest/");
    std::size_t length = 0;
    const ResourceUse use = MeasureResourceUse([&] {
        for (int i = 0; i < 1000; ++i) {
            length += names.LocalPath(deep).size();
        }
    });
    EXPECT_EQ(length, 1000 * (deep.size() + 6)) << depth;
    EXPECT_LT(use.peakGrowthBytes, std::int64_t{32} << 20) << depth;
    return static_cast<double>(names.KeyBytesLookedUp()) / (1000.0 * deep.size());
}

// A deep path named again and again costs its length each time, not its
// length times its depth: a few key bytes per byte of the path at any depth,
// where keying each level by the path up to it took about the depth.
TEST(PackageEntryNames, DeepPathsCostTheirLength) {
    for (const int depth : {500, 2000}) {
        EXPECT_LT(KeyBytesPerPathByteNamingDeepPath(depth), 8.0) << depth;
    }
}

}  // namespace
