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
// by one table.
ResourceUse NameDeepPathAThousandTimes(int depth, std::size_t& length) {
    std::string deep = "a";
    for (int level = 1; level < depth; ++level) {
        deep += level % 2 == 0 ? "/a" : "/A";
    }
    CUnpackedNames names("/dest/");
    length = 0;
    const ResourceUse use = MeasureResourceUse([&] {
        for (int i = 0; i < 1000; ++i) {
            length += names.LocalPath(deep).size();
        }
    });
    EXPECT_EQ(length, 1000 * (deep.size() + 6)) << depth;
    return use;
}

// A deep path named again and again costs its length each time, not its
// length times its depth: four times the depth takes about four times as
// long, measured in the same run (sixteen times if it cost both).
TEST(PackageEntryNames, DeepPathsCostTheirLength) {
    std::size_t length = 0;
    const ResourceUse shallow = NameDeepPathAThousandTimes(500, length);
    const ResourceUse deep = NameDeepPathAThousandTimes(2000, length);
    EXPECT_LT(deep.seconds, 8.0 * shallow.seconds + 0.05)
        << deep.seconds << " s against " << shallow.seconds << " s";
    EXPECT_LT(deep.peakGrowthBytes, std::int64_t{32} << 20);
}

}  // namespace
