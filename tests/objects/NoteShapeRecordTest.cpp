/*
 * Pins the byte layout of the text-note and dimension records and checks that reading them back
 * gives the same shape. NoteFields and AppendFont lay out by hand the fields both records share:
 * five doubles (anchor A, anchor B, level height), a length-prefixed text, a 60-byte font, the
 * colour as an int and 20 zero bytes. FillNote sets the same values through a shape's setters, so
 * a written shape can be compared byte for byte with that layout. Only the text note appends an
 * int membership flag. Damaged records go through a temporary file into CBinaryReader, and each
 * must be refused with the shape left empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "SurfaceRecordBytes.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DTextShape.h"
#include "objects/LogFontFields.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/ByteSink.h"

namespace {

constexpr draw::COLORREF kRecordedNoteColor = 0x00336699;

// Most fields get non-default values, so a field written or read at the wrong place shows up as a
// byte mismatch; only the five bytes of "Arial" are copied into the face field.
LogFontRecord MakeFont() {
    LogFontRecord font;
    font.height = -16;
    font.escapement = 0;
    font.weight = 700;
    font.italic = 1;
    font.charSet = 136;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 34;
    std::memcpy(font.faceName, "Arial", 5);
    return font;
}

// The stored LOGFONT laid out by hand: five ints, eight flag bytes, the face.
ByteSink& AppendFont(ByteSink& sink, const LogFontRecord& font) {
    sink.Ints({font.height, font.width, font.escapement, font.orientation, font.weight});
    for (const uint8_t flag :
         {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
          font.clipPrecision, font.quality, font.pitchAndFamily}) {
        sink.Byte(flag);
    }
    // The whole face field is written, sizeof(font.faceName) bytes, including anything after its
    // first zero byte; with the five ints (20 bytes) and the eight flags the font takes 60 bytes.
    return sink.Raw(std::string(font.faceName, sizeof(font.faceName)));
}

// The fields both records share, laid out by hand.
ByteSink NoteFields(const std::string& text) {
    ByteSink sink;
    // Anchor A (10.5, -20.0), anchor B (110.0, -20.25) and level height 300.0, in the order
    // FillNote sets them: the doubles sit at offsets 0, 8, 16, 24 and 32 and the text length at
    // 40.
    sink.Double(10.5).Double(-20.0).Double(110.0).Double(-20.25).Double(300.0);
    // A 4-byte length and then the stored bytes; "門A" stores as three bytes, as the 132 + 3 golden
    // size shows.
    sink.Text(text);
    AppendFont(sink, MakeFont());
    // The COLORREF goes out as a signed 32-bit int, then 20 zero bytes that no setter fills; the
    // sink is returned open so the text note's flag can be appended.
    sink.Int(static_cast<int32_t>(kRecordedNoteColor)).Zeros(20);
    return sink;
}

// Works for either shape type because both take the same setters, and mirrors NoteFields value for
// value.
template <typename Shape>
void FillNote(Shape& shape, const std::string& text) {
    shape.SetAnchors({10.5, -20.0}, {110.0, -20.25});
    shape.SetLevelHeight(300.0);
    ASSERT_TRUE(shape.SetText(text));
    shape.SetFont(MakeFont());
    shape.SetColor(kRecordedNoteColor);
}

// The font is compared as raw memory, so every byte of LogFontRecord, face field included, must
// survive the round trip.
void ExpectSameNote(const C2DNoteShape& read, const C2DNoteShape& written) {
    EXPECT_EQ(read.GetAnchorA(), written.GetAnchorA());
    EXPECT_EQ(read.GetAnchorB(), written.GetAnchorB());
    EXPECT_EQ(read.GetLevelHeight(), written.GetLevelHeight());
    EXPECT_EQ(read.GetText(), written.GetText());
    EXPECT_EQ(std::memcmp(&read.GetFont(), &written.GetFont(), sizeof(LogFontRecord)), 0);
    EXPECT_EQ(read.GetColor(), written.GetColor());
}

TEST(NoteShapeRecordTest, RecordsHoldTheirGoldenBytes) {
    struct Case {
        const char* what;
        bool text;
        std::string note;
        std::size_t size;
    };
    // Sizes: 40 bytes of doubles + 4 length + 60 font + 4 colour + 20 zeros = 128 for a dimension
    // with empty text, plus 4 for the text note's flag = 132; the note's stored text bytes add to
    // that.
    const Case cases[] = {
        {"text note", true, "門A", 132 + 3},
        {"empty text note", true, "", 132},
        {"dimension", false, "120.5", 128 + 5},
        {"empty dimension", false, "", 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        if (c.text) {
            C2DTextShape shape;
            FillNote(shape, c.note);
            // The membership flag is the only field the text record has and the dimension lacks,
            // written last after the zeros.
            shape.SetInShapeSet(1);
            bytes = WriteRecordBytes(shape);
            EXPECT_EQ(bytes, NoteFields(c.note).Int(1).Bytes());
        } else {
            C2DDimensionShape shape;
            FillNote(shape, c.note);
            bytes = WriteRecordBytes(shape);
            EXPECT_EQ(bytes, NoteFields(c.note).Bytes());
        }
        EXPECT_EQ(bytes.size(), c.size);
    }
}

// Each shape is written and then read into a fresh object of the same type; next equal to
// kSentinel is the test's check that the read stayed in step with the record.
TEST(NoteShapeRecordTest, RecordsReadBackWhatWasWrittenAndStayInStep) {
    // Run once with a two-character note and once with empty text, so a zero length prefix
    // round-trips too.
    for (const std::string& note : {std::string("門A"), std::string()}) {
        SCOPED_TRACE(note);
        C2DTextShape text;
        FillNote(text, note);
        text.SetInShapeSet(1);
        C2DTextShape textRead;
        const ReadOutcome textOutcome = ReadRecordBytes(textRead, WriteRecordBytes(text));
        EXPECT_EQ(textOutcome.result, S_OK);
        EXPECT_EQ(textOutcome.next, kSentinel);
        ExpectSameNote(textRead, text);
        EXPECT_EQ(textRead.GetInShapeSet(), 1);
        EXPECT_EQ(textRead.GetType(), kTextShapeType);

        C2DDimensionShape dimension;
        FillNote(dimension, note);
        C2DDimensionShape dimensionRead;
        const ReadOutcome dimensionOutcome =
            ReadRecordBytes(dimensionRead, WriteRecordBytes(dimension));
        EXPECT_EQ(dimensionOutcome.result, S_OK);
        EXPECT_EQ(dimensionOutcome.next, kSentinel);
        ExpectSameNote(dimensionRead, dimension);
        EXPECT_EQ(dimensionRead.GetType(), kDimensionShapeType);
    }
}

TEST(NoteShapeRecordTest, TextRecordOfOldFilesHasNoMembershipFlag) {
    struct Case {
        float version;
        bool flagStored;
    };
    // A 6.02 record ends after the 20 zero bytes and must read with the flag left at 0; for 6.03
    // and 6.05 the four flag bytes follow and must be consumed for next to reach kSentinel.
    for (const Case c : {Case{6.02f, false}, Case{6.03f, true}, Case{6.05f, true}}) {
        SCOPED_TRACE(c.version);
        VersionedScene scene;
        scene.version = c.version;
        ByteSink record = NoteFields("AB");
        if (c.flagStored) {
            record.Int(1);
        }
        C2DTextShape shape;
        const ReadOutcome outcome = ReadRecordBytes(shape, record.Bytes());
        EXPECT_EQ(outcome.result, S_OK);
        EXPECT_EQ(outcome.next, kSentinel);
        EXPECT_EQ(shape.GetInShapeSet(), c.flagStored ? 1 : 0);
        EXPECT_EQ(shape.GetText(), "AB");
        EXPECT_EQ(shape.GetColor(), kRecordedNoteColor);
    }
}

// A negative length is how a file stores no text: the record stays in step.
TEST(NoteShapeRecordTest, StoredEmptyTextKeepsTheFieldsAfterIt) {
    for (const int32_t length : {0, -1}) {
        SCOPED_TRACE(length);
        ByteSink record;
        // The length is written by hand rather than through Text so that -1 can be stored; the
        // weight 700, colour and flag checks show the fields after it still land in place.
        record.Double(1.0).Double(2.0).Double(3.0).Double(4.0).Double(5.0).Int(length);
        AppendFont(record, MakeFont())
            .Int(static_cast<int32_t>(kRecordedNoteColor))
            .Zeros(20)
            .Int(1);
        C2DTextShape shape;
        const ReadOutcome outcome = ReadRecordBytes(shape, record.Bytes());
        EXPECT_EQ(outcome.result, S_OK);
        EXPECT_EQ(outcome.next, kSentinel);
        EXPECT_EQ(shape.GetText(), "");
        EXPECT_EQ(shape.GetFont().weight, 700);
        EXPECT_EQ(shape.GetColor(), kRecordedNoteColor);
        EXPECT_EQ(shape.GetInShapeSet(), 1);
    }
}

// Text bytes that are no CP950 character, or a zero byte inside the text,
// come from a damaged file: the note reads back with what the file can keep,
// so the design saves and reads back alike.
TEST(NoteShapeRecordTest, DamagedTextBytesReadBackAsTextTheFileCanKeep) {
    // Each case stores raw text bytes with their true length; readEnd is what the read text must
    // end with, so the check is ends_with, not equality.
    const struct {
        const char* name;
        std::string stored;
        std::string readEnd;
    } cases[] = {
        {"no trail byte", std::string("\xA4\x40\xC6", 3), "\xE4\xB8\x80?"},
        {"zero inside", std::string("AB\0CD", 5), "AB"},
        {"both", std::string("\xAB\xC8\xC6\0", 4), "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteSink record;
        record.Double(1.0).Double(2.0).Double(3.0).Double(4.0).Double(5.0);
        record.Int(static_cast<int32_t>(c.stored.size()));
        for (const char byte : c.stored) {
            record.Byte(static_cast<uint8_t>(byte));
        }
        AppendFont(record, MakeFont())
            .Int(static_cast<int32_t>(kRecordedNoteColor))
            .Zeros(20)
            .Int(0);
        C2DTextShape shape;
        ASSERT_EQ(ReadRecordBytes(shape, record.Bytes()).result, S_OK);
        // No zero byte may remain in the read text; in the "zero inside" case the bytes after the
        // zero are dropped and the text ends in "AB".
        EXPECT_TRUE(shape.GetText().ends_with(c.readEnd)) << shape.GetText();
        EXPECT_EQ(shape.GetText().find('\0'), std::string::npos);
        // The repaired shape is written, read back and written again, and both writes must match,
        // so a damaged file settles after one save.
        const std::string written = WriteRecordBytes(shape);
        ASSERT_FALSE(written.empty());
        C2DTextShape again;
        ASSERT_EQ(ReadRecordBytes(again, written).result, S_OK);
        EXPECT_EQ(WriteRecordBytes(again), written);
    }
}

// Takes the bytes by value and overwrites the eight bytes at offset with the double's encoding,
// leaving the caller's record untouched; offset 0 is anchor A's x, 24 anchor B's y and 32 the
// level height.
std::string WithDouble(std::string bytes, std::size_t offset, double value) {
    const std::string field = ByteSink().Double(value).Bytes();
    bytes.replace(offset, field.size(), field);
    return bytes;
}

TEST(NoteShapeRecordTest, DamagedRecordsAreRefusedAndFlagged) {
    // "AB": the font starts at 46, the colour at 106, the zeros at 110 and the
    // text note's flag at 130.
    const std::string text = NoteFields("AB").Int(0).Bytes();
    // The text record above is 134 bytes with its flag at 130, and this dimension record is 130
    // bytes, so the dimension cut at 129 loses only its last zero byte.
    const std::string dimension = NoteFields("AB").Bytes();
    std::string longText = text;
    // Overwrites the text length at offset 40 with 1 << 30 = 1,073,741,824, far beyond the 134
    // bytes the record holds.
    longText.replace(40, 4, ByteSink().Int(1 << 30).Bytes());
    struct Case {
        const char* what;
        std::string bytes;
        bool textNote;
    };
    const Case cases[] = {
        {"nothing", "", true},
        {"cut in the anchors", text.substr(0, 20), true},
        {"cut in the text length", text.substr(0, 42), true},
        {"cut in the text", text.substr(0, 45), true},
        {"cut in the font", text.substr(0, 80), true},
        {"cut in the colour", text.substr(0, 108), true},
        {"cut in the zeros", text.substr(0, 120), true},
        {"cut in the flag", text.substr(0, 132), true},
        {"dimension cut in the zeros", dimension.substr(0, 129), false},
        {"text longer than the file", longText, true},
        {"NaN anchor", WithDouble(text, 0, std::nan("")), true},
        {"infinite anchor", WithDouble(dimension, 24, std::numeric_limits<double>::infinity()),
         false},
        {"infinite level", WithDouble(text, 32, -std::numeric_limits<double>::infinity()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<C2DNoteShape> shape;
        if (c.textNote) {
            shape = std::make_unique<C2DTextShape>();
        } else {
            shape = std::make_unique<C2DDimensionShape>();
        }
        // The bytes go through a temporary FILE so that Read can be called on a CBinaryReader
        // directly and its error flag checked, not only the returned code.
        FILE* file = std::tmpfile();
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::rewind(file);
        CBinaryReader reader(file);
        EXPECT_EQ(shape->Read(reader), E_FAIL);
        EXPECT_TRUE(reader.HasError());
        std::fclose(file);
        // A refused record leaves the shape as constructed, even when anchor A was read in full
        // before the damage, as in the cut at 20.
        EXPECT_EQ(shape->GetText(), "");
        EXPECT_EQ(shape->GetAnchorA(), CVector2D());
    }
}

// The face field need not end in a zero byte; what follows a zero byte in
// it is kept too.
TEST(NoteShapeRecordTest, FaceNameIsBoundedByItsFieldAndItsBytesAreKept) {
    struct Case {
        const char* what;
        std::string field;  // 32 bytes
        std::string name;
    };
    // Each face field is exactly 32 bytes; name is what LogFontFaceName must give: all 32 bytes
    // when no zero byte is present, otherwise the bytes before the first zero.
    const Case cases[] = {
        {"no zero byte", std::string(32, 'W'), std::string(32, 'W')},
        {"bytes after the zero", std::string("Arial\0garbage", 13) + std::string(19, 'x'), "Arial"},
        {"CP950 name", std::string("\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", 8) + std::string(24, '\0'),
         "新細明體"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.field.size(), 32u);
        LogFontRecord font = MakeFont();
        std::memcpy(font.faceName, c.field.data(), 32);
        ByteSink record;
        record.Double(1.0).Double(2.0).Double(3.0).Double(4.0).Double(5.0).Text("X");
        AppendFont(record, font).Int(0).Zeros(20);
        C2DDimensionShape shape;
        ASSERT_EQ(ReadRecordBytes(shape, record.Bytes()).result, S_OK);
        EXPECT_EQ(LogFontFaceName(shape.GetFont()), c.name);
        // Byte equality on write is what shows that the bytes after the first zero were kept,
        // because the name comparison above ignores them.
        EXPECT_EQ(WriteRecordBytes(shape), record.Bytes());
    }
}

// A refused SetText returns false and leaves the earlier text in place; empty text is accepted.
TEST(NoteShapeRecordTest, SetTextRefusesWhatTheFileCannotKeep) {
    C2DTextShape shape;
    ASSERT_TRUE(shape.SetText("門窗 1:50"));
    // Refused inputs: an emoji, a three-byte sequence, an embedded zero byte and a single 0xFF
    // byte.
    for (const std::string_view refused :
         {std::string_view("emoji \xF0\x9F\x98\x80"), std::string_view("\xE2\x82\xA9"),
          std::string_view("a\0b", 3), std::string_view("\xFF")}) {
        EXPECT_FALSE(shape.SetText(refused));
        EXPECT_EQ(shape.GetText(), "門窗 1:50");
    }
    EXPECT_TRUE(shape.SetText(""));
    EXPECT_EQ(shape.GetText(), "");
}

// The text note keeps the direction it was last drawn at in its font; the
// dimension turns only a copy.
TEST(NoteShapeRecordTest, WritingAfterDrawingStoresTheDrawnEscapement) {
    // 54 = 40 bytes of doubles + 4 length + 2 bytes of "AB" + the font's height and width ints
    // (8), which lands on the escapement int.
    constexpr std::size_t kEscapementOffset = 40 + 4 + 2 + 8;
    draw::RecordingDrawContext dc;

    C2DTextShape text;
    FillNote(text, "AB");
    text.SetAnchors({0.0, 0.0}, {100.0, 100.0});
    EXPECT_EQ(WriteRecordBytes(text).substr(kEscapementOffset, 4), ByteSink().Int(0).Bytes());
    // Anchors (0, 0) to (100, 100) run at 45 degrees, so drawing sets escapement 450 (tenths of a
    // degree), and the next write carries 450 in place of 0.
    text.Draw(dc, draw::R2_COPYPEN);
    EXPECT_EQ(text.GetFont().escapement, 450);
    EXPECT_EQ(WriteRecordBytes(text).substr(kEscapementOffset, 4), ByteSink().Int(450).Bytes());

    C2DDimensionShape dimension;
    FillNote(dimension, "AB");
    dimension.SetAnchors({0.0, 0.0}, {100.0, 100.0});
    // The same 45-degree dimension still writes 0, because drawing leaves its stored font
    // unchanged.
    dimension.Draw(dc, draw::R2_COPYPEN);
    EXPECT_EQ(dimension.GetFont().escapement, 0);
    EXPECT_EQ(WriteRecordBytes(dimension).substr(kEscapementOffset, 4), ByteSink().Int(0).Bytes());
}

}  // namespace
