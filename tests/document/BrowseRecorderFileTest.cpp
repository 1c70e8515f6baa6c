/*
 * Tests the browse recorder's text file as CHousDoc saves and loads it beside the design. It
 * covers the exact bytes of a two-pose recording, decimal points under a comma locale, failed
 * writes, the prompt about an unsaved recording before another loads, refusal of damaged files,
 * the older key-script layout, and fuzz seeds that must match what the writer produces now. The
 * fixture gives the design the path house.dg6, so the file the document reads and writes for it is
 * house.rcd in the same folder. Messages the document reports collect in messages, and answers to
 * its questions come from CScopedPromptHandlers.
 */
#include <locale.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "platform/text/Cp950.h"

namespace {

// The lines before the version value are shared by every file the tests build; the version follows
// as its own indented line, so cases can choose it.
const std::string kHeader =
    "[BROWS_RECORDER_BEGIN]\r\n"
    "[HEADER_BEGIN]\r\n"
    "<Zazadore_Zeruza_Rididu_Browser_File>\r\n"
    "Version\r\n";

// Head (1.5, 2, -3) at 0.5 and -0.25; tail unset; two poses.
const std::string kGolden = kHeader +
                            "    2.00000000\r\n"
                            "[HEADER_END]\r\n"
                            "[HEAD_POSITION_BEGIN]\r\n"
                            "    1.500000,2.000000,-3.000000\r\n"
                            "    0.50000000000\r\n"
                            "    -0.25000000000\r\n"
                            "[HEAD_POSITION_END]\r\n"
                            "[TAIL_POSITION_BEGIN]\r\n"
                            "    0.000000,0.000000,0.000000\r\n"
                            "    0.00000000000\r\n"
                            "    0.00000000000\r\n"
                            "[TAIL_POSITION_END]\r\n"
                            "[BROW_POSITION_BEGIN]\r\n"
                            "    2\r\n"
                            "    10.000000,20.000000,30.000000\r\n"
                            "    1.00000000000\r\n"
                            "    0.12500000000\r\n"
                            "    -1.000000,0.000000,0.500000\r\n"
                            "    3.14159265359\r\n"
                            "    0.00000000000\r\n"
                            "[BROW_POSITION_END]\r\n"
                            "[BROWS_RECORDER_END]\r\n";

// A header of the version given and head and tail sections.
std::string HeadOf(const std::string& version) {
    // Head and tail are written as short zero values with a one-space indent, unlike the writer's
    // fixed widths, so these files also show that the reader does not need the writer's exact
    // number layout.
    return kHeader + "    " + version +
           "\r\n[HEADER_END]\r\n"
           "[HEAD_POSITION_BEGIN]\r\n 0,0,0\r\n 0\r\n 0\r\n[HEAD_POSITION_END]\r\n"
           "[TAIL_POSITION_BEGIN]\r\n 0,0,0\r\n 0\r\n 0\r\n[TAIL_POSITION_END]\r\n";
}

class RecorderFileTest : public PlanTest {
protected:
    // Setting the design path fixes where SaveBrowseRecordingForDesign writes and where
    // LoadBrowseRecording looks: the design path with its last three characters replaced by rcd.
    void SetUp() override {
        PlanTest::SetUp();
        doc->SetDesignPath(PathOf("house.dg6").string());
    }

    std::string RecorderPath() const { return PathOf("house.rcd").string(); }

    // Fills the recorder with what kGolden holds: head set, tail left unset, and two poses. It
    // also adds one command that must not reach the file. Marking the recording modified makes
    // saves and prompts treat it as unsaved.
    void FillGoldenRecording() {
        CBrowseRecorder& recorder = *doc->BrowseRecorder();
        recorder.SetHeadPose(1.5f, 2.0f, -3.0f, 0.5, -0.25);
        recorder.poses.push_back(CameraPose::Set(10.0f, 20.0f, 30.0f, 1.0, 0.125));
        recorder.poses.push_back(CameraPose::Set(-1.0f, 0.0f, 0.5f, 3.14159265359, 0.0));
        // Key words are never written.
        recorder.AddCommand("CPS_GO_FRONT");
        recorder.recordingModified = 1;
    }

    // Checks a recording read back from kGolden: the head is set, both poses match, no commands
    // are present since the file holds none, and the load has cleared the modified flag.
    void ExpectGoldenRecording() {
        const CBrowseRecorder& recorder = *doc->BrowseRecorder();
        CameraPose head;
        ASSERT_EQ(recorder.GetHeadPose(head), 1);
        EXPECT_EQ(head.x, 1.5f);
        EXPECT_EQ(head.z, -3.0f);
        EXPECT_EQ(head.pitch, -0.25);
        ASSERT_EQ(recorder.poses.size(), 2u);
        EXPECT_EQ(recorder.poses[0].y, 20.0f);
        EXPECT_EQ(recorder.poses[0].pitch, 0.125);
        EXPECT_EQ(recorder.poses[1].heading, 3.14159265359);
        EXPECT_EQ(recorder.poses[1].unset, 0);
        EXPECT_TRUE(recorder.commands.empty());
        EXPECT_EQ(recorder.recordingModified, 0);
    }
};

// The rule is by length alone: "/work/house.design" loses "ign" and gains "rcd", giving ".desrcd".
// With fewer than three characters everything goes, so "ab" gives just "rcd".
TEST(RecorderPath, ReplacesTheLastThreeCharacters) {
    EXPECT_EQ(CHousDoc::RecorderPathOfDesign("/work/house.dg6"), "/work/house.rcd");
    EXPECT_EQ(CHousDoc::RecorderPathOfDesign("/work/house.design"), "/work/house.desrcd");
    EXPECT_EQ(CHousDoc::RecorderPathOfDesign("ab"), "rcd");
}

TEST_F(RecorderFileTest, WritesTheGoldenBytesAndReadsThemBack) {
    FillGoldenRecording();
    ASSERT_EQ(doc->SaveBrowseRecordingForDesign(), 1);
    EXPECT_EQ(doc->GetRecorderFilePath(), RecorderPath());
    // The save writes to the path derived from the design and records that path in the document.
    // The bytes must match kGolden exactly, CRLF endings and fixed decimal widths included.
    EXPECT_EQ(ReadBytes(RecorderPath()), kGolden);
    EXPECT_EQ(doc->BrowseRecorder()->recordingModified, 0);

    ASSERT_EQ(doc->LoadBrowseRecording(), 1);
    ExpectGoldenRecording();
    // After the load, the reader still reports the version line it read, 2.0 for the golden file.
    EXPECT_EQ(doc->RecorderFileReader()->GetVersion(), 2.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecorderFileTest, NumbersKeepTheDecimalPointInACommaLocale) {
    // A German locale uses a comma as its decimal separator; where it is not installed, the test
    // is skipped rather than failed.
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    if (german == locale_t{}) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    // uselocale changes only this thread's locale. Saving and loading both run under it, and the
    // old locale is restored before any assertion, so a failing ASSERT cannot return with the
    // comma locale still in force.
    locale_t previous = uselocale(german);
    FillGoldenRecording();
    const int saved = doc->SaveBrowseRecordingForDesign();
    const std::string bytes = ReadBytes(RecorderPath());
    const int loaded = doc->LoadBrowseRecording();
    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(bytes, kGolden);
    ASSERT_EQ(loaded, 1);
    ExpectGoldenRecording();
}

TEST_F(RecorderFileTest, AFailedWriteKeepsTheOldFileAndTheModifiedFlag) {
    WriteBytes(RecorderPath(), kGolden);
    FillGoldenRecording();
    // Five hundred poses make the file far larger than the 256-byte limit below, so the write
    // fails partway through.
    doc->BrowseRecorder()->poses.resize(500, CameraPose::Set(1.0f, 2.0f, 3.0f, 0.0, 0.0));
    doc->SetRecorderFilePath(RecorderPath());
    int saved = 1;
    int savedForDesign = 0;
    {
        // The limit lasts only for this block; both saves run under it.
        ScopedFileSizeLimit limit(256);
        saved = doc->SaveBrowseRecording();
        savedForDesign = doc->SaveBrowseRecordingForDesign();
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(savedForDesign, 1);  // whatever the save gave
    EXPECT_EQ(doc->BrowseRecorder()->recordingModified, 1);
    // The failed write leaves the earlier kGolden file in place rather than a cut-off one, and the
    // recording stays marked modified so that it can still be saved later.
    EXPECT_EQ(ReadBytes(RecorderPath()), kGolden);
    // Each failed save reports one message. The first is checked only for its leading 無法, which
    // the open-failure message below also starts with.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("無法", 0), 0u) << messages[0];

    // A folder that is not there: the file cannot even be opened.
    doc->SetRecorderFilePath(PathOf("missing/house.rcd").string());
    // Here the open itself fails, which gives exactly one message, returns 0 and leaves the
    // recording modified.
    messages.clear();
    EXPECT_EQ(doc->SaveBrowseRecording(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"無法開啟瀏覽路徑檔案"});
    EXPECT_EQ(doc->BrowseRecorder()->recordingModified, 1);
}

// The recording of the design before, still unsaved when the next design
// loads its own: 是 writes it first, 否 lets it go, and the question closed
// without an answer keeps it, loading nothing.
TEST_F(RecorderFileTest, AnUnsavedRecordingIsAskedAboutBeforeTheNextOneLoads) {
    // Each case pairs an answer to the question with the result LoadBrowseRecording must return.
    // It also says whether the earlier recording stays in memory and whether before.rcd gets
    // written.
    struct Case {
        const char* name;
        PromptAnswer answer;
        int result;
        bool kept;
        bool written;
    };
    const Case cases[] = {
        {"是", PromptAnswer::Yes, 1, false, true},
        {"否", PromptAnswer::No, 1, false, false},
        {"dismissed", PromptAnswer::Cancel, 0, true, false},
    };
    const std::string before = PathOf("before.rcd").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from the same state: house.rcd holds kGolden, before.rcd is removed,
        // and a fresh recorder with one pose at x 7 is marked modified under the path before.rcd.
        WriteBytes(RecorderPath(), kGolden);
        std::filesystem::remove(before);
        doc->NewBrowseRecorder();
        doc->SetRecorderFilePath(before);
        doc->BrowseRecorder()->poses.push_back(CameraPose::Set(7.0f, 0.0f, 0.0f, 0.0, 0.0));
        doc->BrowseRecorder()->recordingModified = 1;
        std::vector<std::string> asked;
        // The handler records each question's text and gives the case's answer; it stays installed
        // until the round's scope ends.
        const CScopedPromptHandlers answer([&](const MessageRequest& request) {
            asked.push_back(request.text);
            return c.answer;
        });
        EXPECT_EQ(doc->LoadBrowseRecording(), c.result);
        // The question is asked exactly once in every case and ends with the unsaved recording's
        // path after two line breaks.
        EXPECT_EQ(asked, std::vector<std::string>{"瀏覽路徑已修改!是否儲存?\n\n" + before});
        EXPECT_EQ(std::filesystem::exists(before), c.written);
        const CBrowseRecorder& recorder = *doc->BrowseRecorder();
        if (c.kept) {
            ASSERT_EQ(recorder.poses.size(), 1u);
            EXPECT_EQ(recorder.poses[0].x, 7.0f);
            EXPECT_EQ(recorder.recordingModified, 1);
            EXPECT_EQ(doc->GetRecorderFilePath(), before);
        } else {
            // When not kept, the golden file's two poses have replaced the single one.
            EXPECT_EQ(recorder.poses.size(), 2u);
        }
    }
}

TEST_F(RecorderFileTest, ADesignWithoutRecordingGetsAnEmptyRecorderSilently) {
    doc->BrowseRecorder()->poses.push_back(CameraPose::Clear());
    // With no house.rcd present, the load returns 0 and empties the recorder without any message,
    // yet it still records the path it looked for.
    EXPECT_EQ(doc->LoadBrowseRecording(), 0);
    EXPECT_TRUE(doc->BrowseRecorder()->poses.empty());
    EXPECT_EQ(doc->GetRecorderFilePath(), RecorderPath());
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecorderFileTest, AModifiedRecordingIsOfferedForSavingBeforeTheNextLoads) {
    FillGoldenRecording();
    doc->SetRecorderFilePath(PathOf("old.rcd").string());
    PromptAnswer answer = PromptAnswer::Yes;
    std::vector<MessageRequest> asked;
    CScopedPromptHandlers handlers([&](const MessageRequest& request) {
        asked.push_back(request);
        return answer;
    });
    // Answering yes writes the old recording to old.rcd before loading. The load itself then
    // returns 0 because house.rcd is missing. The question offers only yes and no.
    EXPECT_EQ(doc->LoadBrowseRecording(), 0);  // house.rcd is not there
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "瀏覽路徑已修改!是否儲存?\n\n" + PathOf("old.rcd").string());
    EXPECT_EQ(asked[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(ReadBytes(PathOf("old.rcd")), kGolden);

    // A save that fails ends the load, with the recording kept.
    FillGoldenRecording();
    // old.rcd under a folder that does not exist cannot be written, so the load stops after the
    // question, keeping both the poses and the path.
    doc->SetRecorderFilePath(PathOf("missing/old.rcd").string());
    EXPECT_EQ(doc->LoadBrowseRecording(), 0);
    EXPECT_EQ(doc->BrowseRecorder()->poses.size(), 2u);
    EXPECT_EQ(doc->GetRecorderFilePath(), PathOf("missing/old.rcd").string());

    // No goes on without saving.
    WriteBytes(RecorderPath(), kGolden);
    // Answering no loads house.rcd without saving first, so the missing folder is never created.
    answer = PromptAnswer::No;
    EXPECT_EQ(doc->LoadBrowseRecording(), 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

// A count beyond what the rest of the file can hold is refused before a
// pose or command is read.
TEST_F(RecorderFileTest, DamagedFilesAreRefusedWithTheirSectionMessage) {
    // One pose as the reader takes it: a point line, then two lines for heading and pitch, each
    // with a one-space indent.
    const std::string pose = " 1,2,3\r\n 0.5\r\n 0.25\r\n";
    const std::string ending = "[BROW_POSITION_END]\r\n[BROWS_RECORDER_END]\r\n";
    // The product line may also be a CP950-encoded text. Converting it here from UTF-8 gives the
    // bytes such a file holds.
    const std::string cp950Product = text::Utf8ToCp950("<vadava瀏覽檔案>").value();
    // Each case gives the file's bytes, what the load returns, the messages it reports in order,
    // and how many poses and commands the recorder then holds. Every refused file ends with the
    // same message; all except the missing-end-tag case put one before it that depends on where
    // reading stopped. Poses read before a failure stay, so the half-pose case keeps one. Version
    // 1.1 reads quoted words instead of poses, while 1.10000001 already reads poses. Blank lines,
    // text after a semicolon and a point split by spaces are all accepted.
    const struct {
        const char* name;
        std::string bytes;
        int result;
        std::vector<std::string> messages;
        std::size_t poses;
        std::size_t commands;
    } cases[] = {
        {"whole", HeadOf("2.0") + "[BROW_POSITION_BEGIN]\r\n 1\r\n" + pose + ending, 1, {}, 1, 0},
        {"comments and blank lines",
         HeadOf("2.0") +
             "[BROW_POSITION_BEGIN]\r\n\r\n;note\r\n 1 ; one\r\n ;skip\r\n 1 2 3 ;c\r\n"
             " 0.5\r\n 0.25\r\n" +
             ending,
         1,
         {},
         1,
         0},
        {"huge count",
         HeadOf("2.0") + "[BROW_POSITION_BEGIN]\r\n 2000000000\r\n" + pose + ending,
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"count above the poses",
         HeadOf("2.0") + "[BROW_POSITION_BEGIN]\r\n 3\r\n" + pose + pose,
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         2,
         0},
        {"half a pose",
         HeadOf("2.0") + "[BROW_POSITION_BEGIN]\r\n 2\r\n" + pose + " 1,2,3\r\n 0.5\r\n",
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         1,
         0},
        {"no end tag",
         HeadOf("2.0") + "[BROW_POSITION_BEGIN]\r\n 1\r\n" + pose + "[BROW_POSITION_END]\r\n",
         0,
         {"無法讀取瀏覽路徑檔案"},
         1,
         0},
        {"ends in the head",
         kHeader + " 2.0\r\n[HEADER_END]\r\n[HEAD_POSITION_BEGIN]\r\n",
         0,
         {"無法讀取瀏覽路徑起點", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"ends before the tail",
         HeadOf("2.0").substr(0, HeadOf("2.0").find("[TAIL")),
         0,
         {"無法讀取瀏覽路徑終點", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"other product",
         "[B]\r\n[H]\r\n<Other_File>\r\nVersion\r\n 2\r\n[E]\r\n",
         0,
         {"無法讀取瀏覽路徑表頭", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"empty", "", 0, {"無法讀取瀏覽路徑表頭", "無法讀取瀏覽路徑檔案"}, 0, 0},
        {"localized product",
         "[B]\r\n[H]\r\n" + cp950Product + "\r\nVersion\r\n 2\r\n[E]\r\n" +
             HeadOf("2").substr(HeadOf("2").find("[HEAD_POSITION")) +
             "[BROW_POSITION_BEGIN]\r\n 0\r\n" + ending,
         1,
         {},
         0,
         0},
        {"key script",
         HeadOf("1.1") +
             "[BROW_POSITION_BEGIN]\r\n 2\r\n 0.5\r\n 0.25\r\n"
             " \"CPS_GO_FRONT\"\r\n \"CPS_TURN_LEFT\"\r\n" +
             ending,
         1,
         {},
         0,
         2},
        {"1.1 with words",
         HeadOf("1.1") +
             "[BROW_POSITION_BEGIN]\r\n 2\r\n 0.5\r\n 0.25\r\n"
             " CPS_GO_FRONT\r\n CPS_TURN_LEFT\r\n" +
             ending,
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"1.1 with poses",
         HeadOf("1.1") + "[BROW_POSITION_BEGIN]\r\n 1\r\n" + pose + ending,
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"1.1 huge count",
         HeadOf("1.1") +
             "[BROW_POSITION_BEGIN]\r\n 2000000000\r\n 0\r\n 0\r\n"
             " \"CPS_GO_FRONT\"\r\n" +
             ending,
         0,
         {"無法讀取瀏覽路徑", "無法讀取瀏覽路徑檔案"},
         0,
         0},
        {"1.10000001 reads poses",
         HeadOf("1.10000001") + "[BROW_POSITION_BEGIN]\r\n 1\r\n" + pose + ending,
         1,
         {},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(RecorderPath(), c.bytes);
        // The list is cleared each round so that only this load's reports are compared.
        messages.clear();
        EXPECT_EQ(doc->LoadBrowseRecording(), c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(doc->BrowseRecorder()->poses.size(), c.poses);
        EXPECT_EQ(doc->BrowseRecorder()->commands.size(), c.commands);
        // The reader is closed whatever happened, so the next design loads.
        EXPECT_EQ(doc->RecorderFileReader()->GetMode(), CLineFile::kClosed);
    }
}

// A 1.1 file keeps its two values after the count as legacy values, not as a pose. Its quoted word
// becomes a command without the quotes. The all-zero head from HeadOf still counts as set.
TEST_F(RecorderFileTest, AKeyScriptKeepsItsVersionAndLegacyValues) {
    WriteBytes(RecorderPath(),
               HeadOf("1.1") +
                   "[BROW_POSITION_BEGIN]\r\n 1\r\n 0.5\r\n -7\r\n"
                   " \"CPS_LOOK_UP\"\r\n[BROW_POSITION_END]\r\n[BROWS_RECORDER_END]\r\n");
    ASSERT_EQ(doc->LoadBrowseRecording(), 1);
    const CBrowseRecorder& recorder = *doc->BrowseRecorder();
    EXPECT_EQ(doc->RecorderFileReader()->GetVersion(), 1.1);
    EXPECT_EQ(recorder.legacyValue1, 0.5);
    EXPECT_EQ(recorder.legacyValue2, -7.0);
    EXPECT_EQ(recorder.commands, std::vector<std::string>{"CPS_LOOK_UP"});
    CameraPose head;
    EXPECT_EQ(recorder.GetHeadPose(head), 1);
}

}  // namespace

namespace {

// The fuzz seeds of the recorder file are what the writer writes now.
// VELMORA_WRITE_FUZZ_SEEDS=1 writes them afresh.
TEST_F(RecorderFileTest, FuzzSeedsAreWhatTheWriterWrites) {
    // VELMORA_FUZZ_CORPUS_DIR is a macro naming the corpus folder; these seeds live in its
    // BrowseRecorderFile subfolder.
    const std::filesystem::path corpus =
        std::filesystem::path(VELMORA_FUZZ_CORPUS_DIR) / "BrowseRecorderFile";
    std::vector<std::pair<std::filesystem::path, std::string>> seeds;
    FillGoldenRecording();
    ASSERT_EQ(doc->SaveBrowseRecordingForDesign(), 1);
    seeds.emplace_back(corpus / "poses.rcd", ReadBytes(RecorderPath()));
    // A fresh recorder saved the same way gives the empty seed.
    doc->NewBrowseRecorder();
    ASSERT_EQ(doc->SaveBrowseRecordingForDesign(), 1);
    seeds.emplace_back(corpus / "empty.rcd", ReadBytes(RecorderPath()));
    // The writer's lines in the key-script layout older recordings have.
    {
        // The key-script seed is built from CBrowsePathFile's own line writers, so its number
        // formats follow the writer's. Close must return 1 before the bytes are read back.
        CBrowsePathFile file;
        ASSERT_EQ(file.OpenWrite(RecorderPath()), 1);
        for (const char* line : {"[BROWS_RECORDER_BEGIN]", "[HEADER_BEGIN]",
                                 "<Zazadore_Zeruza_Rididu_Browser_File>", "Version"}) {
            file.WriteLine(line);
        }
        file.WriteVersionLine(1.1);
        file.WriteLine("[HEADER_END]");
        for (const char* tag : {"[HEAD_POSITION_", "[TAIL_POSITION_"}) {
            file.WriteLine(std::string(tag) + "BEGIN]");
            file.WritePoint3Line(1.0f, 2.0f, 3.0f);
            file.WriteDoubleLine(0.5);
            file.WriteDoubleLine(-0.5);
            file.WriteLine(std::string(tag) + "END]");
        }
        file.WriteLine("[BROW_POSITION_BEGIN]");
        file.WriteCountLine(2);
        file.WriteDoubleLine(0.0);
        file.WriteDoubleLine(0.0);
        file.WriteLine("    \"CPS_GO_FRONT\"");
        // The trailing comment on the second word gives the fuzzer a line that the reader must
        // skip past.
        file.WriteLine("    \"CPS_TURN_LEFT\" ; a comment");
        file.WriteLine("[BROW_POSITION_END]");
        file.WriteLine("[BROWS_RECORDER_END]");
        ASSERT_EQ(file.Close(), 1);
    }
    seeds.emplace_back(corpus / "key-script.rcd", ReadBytes(RecorderPath()));
    // Only the variable's presence is checked, so any value rewrites the seeds; the comparison
    // right after a rewrite then always passes.
    const bool rewrite = std::getenv("VELMORA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& [path, bytes] : seeds) {
        if (rewrite) {
            std::filesystem::create_directories(path.parent_path());
            WriteBytes(path, bytes);
        }
        EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
}

}  // namespace
