/*
 * Checks that 3D texts survive a design file round trip: texts put in the scene by AddText are
 * written with WriteDesignBytes, the scene is cleared, and the bytes are read back with Read,
 * after which fields, meshes and the rewritten record are compared. DesignWithStoredText patches
 * the stored text's length and bytes inside a written design, so the reader's limits can be
 * probed. A refused read must leave exactly one damage message and the captured open state
 * unchanged. One test counts glyphs made and plan-record findings over two opens to show each
 * distinct character is built only once.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DesignFileFixture.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SurfaceRecordBytes.h"
#include "objects/Text3DObject.h"
#include "objects/TextEdgeRecords.h"
#include "platform/gfx/TextMesh.h"
#include "platform/text/Cp950.h"
#include "support/ByteSink.h"

namespace {

class DesignFileText3DTest : public DesignFileTest {
protected:
    // The x position is offset by the number, so number 4 lands at 154; the scene's list receives
    // the released raw pointer, so the caller does not own what is returned.
    CText3DObject* AddText(const std::string& words, int number) {
        auto text = std::make_unique<CText3DObject>();
        text->SetText(words);
        text->SetNumber(number);
        text->Rebuild();
        text->SetScale(40.0f, 25.0f, 5.0f);
        text->SetPosition(150.0f + number, 0.0f, -60.0f);
        text->SetRotation(0.5f, 0.0f, 0.0f);
        text->SetColor(0x00204060);
        CText3DObject* added = text.get();
        scene->Objects(kText3DObjectType).push_back(text.release());
        return added;
    }

    // A design with the one 3D text "Hi", whose stored text is then
    // replaced by a length and the bytes given.
    std::string DesignWithStoredText(int32_t length, std::string_view bytes) {
        AddText("Hi", 4);
        std::string design = WriteDesignBytes();
        // Cleared after writing, so the state captured before each read is that of an empty scene.
        scene->ClearScene();
        // The front, five empty 3D sections, the text count, the record's
        // leading word and zeros.
        constexpr std::size_t kTextAt = 2300 + 5 * 4 + 4 + 24;
        // With kTextAt = 2300 + 20 + 4 + 24 = 2348, the six bytes there are the 4-byte length 2
        // followed by "Hi"; replacing exactly those six keeps everything after the text where the
        // reader expects it.
        EXPECT_EQ(design.substr(kTextAt, 6), ByteSink().Int(2).Raw("Hi").Bytes());
        design.replace(kTextAt, 6, ByteSink().Int(length).Raw(bytes).Bytes());
        return design;
    }

    std::vector<CText3DObject*> Texts() {
        std::vector<CText3DObject*> texts;
        for (CDesignObject* object : scene->Objects(kText3DObjectType)) {
            texts.push_back(static_cast<CText3DObject*>(object));
        }
        return texts;
    }
};

TEST_F(DesignFileText3DTest, TextsComeBackFromTheDesignFile) {
    const CText3DObject* saved = AddText("客廳", 4);
    AddText("Hi", 9)->SetMirrorMode(1);
    const std::array<float, 3> realSize = saved->GetRealSize();
    const uint32_t faces = saved->GetMesh()->GetNumFaces();
    const std::string savedRecord = WriteRecordBytes(*saved);
    const std::string bytes = WriteDesignBytes();
    scene->ClearScene();

    ASSERT_TRUE(Read(bytes));
    const std::vector<CText3DObject*> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    const CText3DObject& read = *texts[0];
    EXPECT_EQ(read.GetText(), "客廳");
    // The name is derived from the number, here 4.
    EXPECT_EQ(read.GetName(), "文字-4");
    EXPECT_STREQ(read.GetFont().faceName, "Times New Roman");
    EXPECT_EQ(read.GetColor(), 0x00204060u);
    EXPECT_EQ(read.GetRealSize(), realSize);
    EXPECT_EQ(read.GetPosition().x, 154.0f);
    // The heading read back is the first rotation angle given to AddText.
    EXPECT_EQ(static_cast<float>(read.GetHeading()), 0.5f);
    ASSERT_NE(read.GetMesh(), nullptr);
    EXPECT_EQ(read.GetMesh()->GetNumFaces(), faces);
    EXPECT_NEAR(read.GetScale()[0], 40.0f, 1e-3f);
    EXPECT_NEAR(read.GetScale()[1], 25.0f, 1e-3f);
    EXPECT_NEAR(read.GetScale()[2], 5.0f, 1e-3f);
    EXPECT_EQ(texts[1]->GetMirrorMode(), 1);
    EXPECT_EQ(texts[1]->GetName(), "文字-9");
    EXPECT_TRUE(messages.empty());

    // What was read writes the same record again.
    EXPECT_EQ(WriteRecordBytes(read), savedRecord);
}

// Five texts of the longest length a design holds, in the most common
// characters (the first of the CP950 table), none drawn before. Opening
// makes each distinct character's glyph and finds its plan records once,
// not once per use; opening again makes none.
TEST_F(DesignFileText3DTest, FiveLongestTextsOpenMakingEachDistinctCharacterOnce) {
    constexpr int kTexts = 5;
    constexpr int kCharacters = 1000;
    constexpr int kDistinct = 600;
    std::string pool;
    for (int i = 0; i < kDistinct; ++i) {
        // Builds 600 two-byte codes, 157 per lead byte from 0xA4: trails 0 to 62 map to 0x40 to
        // 0x7E and the other 94 to 0xA1 to 0xFE, so i = 63 gives A4 A1 and i = 157 gives A5 40.
        const int trail = i % 157;
        pool += static_cast<char>(0xA4 + i / 157);
        pool += static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63);
    }
    uint32_t state = 2024;
    std::set<std::string> used;
    for (int t = 0; t < kTexts; ++t) {
        std::string cp950;
        for (int i = 0; i < kCharacters; ++i) {
            // A fixed seed makes the texts the same on every run; the bits from 16 up pick an
            // index from 0 to 599.
            state = state * 1103515245u + 12345u;
            const std::string character = pool.substr(2 * ((state >> 16) % kDistinct), 2);
            used.insert(character);
            cp950 += character;
        }
        // Made on a short text, so that reading is the first to draw these.
        CText3DObject* text = AddText("x", t + 1);
        text->SetText(text::Cp950ToUtf8(cp950).value_or(""));
    }
    const std::string bytes = WriteDesignBytes();

    struct Work {
        std::size_t glyphsMade;
        std::size_t recordFindings;
    };
    // The scene is cleared first so each read builds every text itself; both counters are
    // process-wide, so only their differences are compared.
    const auto openCounted = [&] {
        scene->ClearScene();
        const std::size_t glyphsBefore = gfx::CountMadeTextGlyphs();
        const std::size_t findingsBefore = CountGlyphRecordFindings();
        EXPECT_TRUE(Read(bytes)) << testing::PrintToString(messages);
        return Work{gfx::CountMadeTextGlyphs() - glyphsBefore,
                    CountGlyphRecordFindings() - findingsBefore};
    };
    const Work first = openCounted();
    const Work again = openCounted();
    ASSERT_EQ(Texts().size(), static_cast<std::size_t>(kTexts));
    for (const CText3DObject* text : Texts()) {
        ASSERT_NE(text->GetMesh(), nullptr);
        EXPECT_FALSE(text->GetPointRecords().empty());
    }
    // Characters another test drew in this process may be kept already.
    EXPECT_LE(first.glyphsMade, used.size());
    EXPECT_LE(first.recordFindings, used.size());
    // Zero on the second open, after ClearScene, shows the glyphs and record findings are kept
    // beyond the scene.
    EXPECT_EQ(again.glyphsMade, 0u);
    EXPECT_EQ(again.recordFindings, 0u);
}

TEST_F(DesignFileText3DTest, TextLongerThanAnyoneTypesIsRefusedAsDamage) {
    auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    constexpr std::string_view kOne = "\xA4\x40";  // "一" in CP950
    const struct {
        const char* what;
        int32_t length;
        std::string bytes;
        bool read;
    } cases[] = {
        {"1,000 characters of two bytes", 2000, repeated(kOne, 1000), true},
        {"1,001 characters", 1001, std::string(1001, 'W'), false},
        {"1,001 characters in 2,000 bytes", 2000, repeated(kOne, 999) + "WW", false},
        {"a length past two bytes a character", 2001, std::string(2001, 'W'), false},
        {"a length past the file", 0x7FFFFFF0, "W", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string design = DesignWithStoredText(c.length, c.bytes);
        const OpenState before = Capture();
        messages.clear();
        EXPECT_EQ(Read(design), c.read);
        if (c.read) {
            ASSERT_EQ(Texts().size(), 1u);
            // The stored CP950 comes back as UTF-8, so it is compared with "一" repeated.
            EXPECT_EQ(Texts()[0]->GetText(), repeated("一", 1000));
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{"設計案檔案已損壞，無法讀取。"});
            EXPECT_TRUE(Capture() == before);
        }
        scene->ClearScene();
    }
}

}  // namespace
