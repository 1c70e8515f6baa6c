/*
 * Reads and writes a walk recording as CR LF text lines on top of CLineFile. The layout is a
 * header with the product line and version, a head pose and a tail pose, then a counted list of
 * poses. For kKeyScriptVersion files it is instead two values and a counted list of quoted key
 * words; each section sits inside bracketed tags. Writing emits the sections in that order and
 * stops with a message at the first that fails, and OpenWrite must run first because it sets the
 * version written. Reading goes token by token and skips lines without a token; tag lines are
 * consumed without checking their words, and only the product line is compared.
 */
#include "document/BrowsePathFile.h"

#include <cmath>
#include <limits>

#include "document/BrowseRecorder.h"
#include "foundation/DecimalText.h"
#include "foundation/EditValidation.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/text/Cp950.h"

namespace {

constexpr std::string_view kProductLine = "<Zazadore_Zeruza_Rididu_Browser_File>";
// The product line of the localized program, compared as the CP950 bytes
// that program wrote.
const std::string& LocalProductLine() {
    static const std::string line = text::Utf8ToCp950("<vadava瀏覽檔案>").value_or("");
    return line;
}

// The shortest a recorded pose can be on disk: "0,0,0", "0" and "0", each
// ended by a CR. A count beyond what the rest of the file can hold is a
// damaged file, not a reason to loop or allocate.
constexpr std::uint64_t kMinPoseBytes = 10;
// A key word is at least two quotes and a CR.
constexpr std::uint64_t kMinCommandBytes = 3;

bool IsTokenEnd(char c) {
    return c == ' ' || c == ',' || c == ';';
}

// A double narrowed to float without undefined behaviour: beyond float's
// range it becomes infinite.
float NarrowToFloat(double value) {
    // Only finite values beyond float's largest magnitude are mapped; NaN, infinities and values
    // in range go straight through the cast. For example, 1e39 becomes +infinity and -1e39 becomes
    // -infinity.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value < 0 ? -std::numeric_limits<float>::infinity()
                         : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool CountFits(int n, std::uint64_t bytesLeft, std::uint64_t bytesEach) {
    // Dividing instead of multiplying keeps n * bytesEach from overflowing. With 5000 bytes left
    // and 10 per pose, at most 500 poses fit, so a count of 1000 fails. Zero or negative counts
    // pass, because the read loops then run no times.
    return n <= 0 || static_cast<std::uint64_t>(n) <= bytesLeft / bytesEach;
}

}  // namespace

int CBrowsePathFile::OpenWrite(const std::filesystem::path& path) {
    // The version is set only after the base open succeeds; a failed open leaves it as it was.
    if (CLineFile::OpenWrite(path) == 0) {
        return 0;
    }
    m_version = kWriteVersion;
    return 1;
}

int CBrowsePathFile::WriteLine(std::string_view text) {
    if (GetMode() != kWriting) {
        return 0;
    }
    std::string line(text);
    line.append("\r\n");
    return WriteString(line);
}

int CBrowsePathFile::WriteCountLine(long n) {
    // Each number line is indented four spaces; points get 6 decimals, plain doubles 11 and the
    // version 8.
    return WriteLine(FormatString("    %ld", n));
}

int CBrowsePathFile::WritePoint3Line(float x, float y, float z) {
    return WriteLine(FormatString("    %.6f,%.6f,%.6f", static_cast<double>(x),
                                  static_cast<double>(y), static_cast<double>(z)));
}

int CBrowsePathFile::WriteDoubleLine(double v) {
    return WriteLine(FormatString("    %.11f", v));
}

int CBrowsePathFile::WriteVersionLine(double v) {
    return WriteLine(FormatString("    %.8f", v));
}

std::string CBrowsePathFile::FirstToken(std::string_view line) {
    std::size_t start = 0;
    // Leading spaces are skipped, then the token runs to the first space, comma or semicolon: "
    // 12.5,3" gives "12.5", and "   ;note" gives an empty token.
    while (start < line.size() && line[start] == ' ') {
        ++start;
    }
    std::size_t end = start;
    while (end < line.size() && !IsTokenEnd(line[end])) {
        ++end;
    }
    return std::string(line.substr(start, end - start));
}

std::vector<std::string> CBrowsePathFile::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    // Spaces and commas separate fields and a semicolon ends the line. Runs of separators make no
    // empty fields, so "1, 2 ,3 ;x" gives 1, 2 and 3.
    for (const char c : line) {
        if (c == ';') {
            break;
        }
        if (c == ' ' || c == ',') {
            if (!field.empty()) {
                fields.push_back(std::move(field));
                field.clear();
            }
        } else {
            field.push_back(c);
        }
    }
    if (!field.empty()) {
        fields.push_back(std::move(field));
    }
    return fields;
}

int CBrowsePathFile::ReadToken(std::string& raw, std::string& token) {
    if (GetMode() != kReading) {
        return 0;
    }
    while (ReadLine(raw) != 0) {
        token = FirstToken(raw);
        if (!token.empty()) {
            return 1;
        }
    }
    return 0;
}

int CBrowsePathFile::ReadIntLine(int& out) {
    std::string raw;
    std::string token;
    if (ReadToken(raw, token) == 0) {
        return 0;
    }
    out = ParseIntText(token);
    return 1;
}

int CBrowsePathFile::ReadDoubleLine(double& out) {
    std::string raw;
    std::string token;
    if (ReadToken(raw, token) == 0) {
        return 0;
    }
    out = ParseDecimalText(token);
    return 1;
}

int CBrowsePathFile::ReadPoint3(float& x, float& y, float& z) {
    if (GetMode() != kReading) {
        return 0;
    }
    std::string raw;
    // Lines with other than exactly three fields are read and passed over until one fits or the
    // file ends.
    while (ReadLine(raw) != 0) {
        const std::vector<std::string> fields = SplitFields(raw);
        if (fields.size() == 3) {
            x = NarrowToFloat(ParseDecimalText(fields[0]));
            y = NarrowToFloat(ParseDecimalText(fields[1]));
            z = NarrowToFloat(ParseDecimalText(fields[2]));
            return 1;
        }
    }
    return 0;
}

int CBrowsePathFile::ReadQuotedLine(std::string& out) {
    std::string raw;
    std::string token;
    if (ReadToken(raw, token) == 0) {
        return 0;
    }
    // The token must start and end with a quote: "Forward" gives Forward and "" gives an empty
    // word. A quoted word containing a space fails, because the token stops at that space.
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
        return 0;
    }
    out = token.substr(1, token.size() - 2);
    return 1;
}

// ---- Whole recordings

bool CBrowsePathFile::WritePose(float x, float y, float z, double heading, double pitch) {
    // Each pose is three lines: the point, then heading, then pitch. The && stops at the first
    // line that fails.
    return WritePoint3Line(x, y, z) != 0 && WriteDoubleLine(heading) != 0 &&
           WriteDoubleLine(pitch) != 0;
}

int CBrowsePathFile::Write(const CBrowseRecorder& recorder) {
    if (GetMode() != kWriting) {
        return 0;
    }
    // The header lines go out in order and the && stops at the first that fails; the version
    // written is whatever OpenWrite set.
    const bool header = WriteLine("[BROWS_RECORDER_BEGIN]") != 0 &&
                        WriteLine("[HEADER_BEGIN]") != 0 && WriteLine(kProductLine) != 0 &&
                        WriteLine("Version") != 0 && WriteVersionLine(m_version) != 0 &&
                        WriteLine("[HEADER_END]") != 0;
    if (!header) {
        ShowMessage("無法寫入瀏覽路徑表頭");
        return 0;
    }
    // An unset head or tail goes out as a cleared pose.
    CameraPose pose;
    if (recorder.GetHeadPose(pose) == 0) {
        pose = CameraPose::Clear();
    }
    if (!(WriteLine("[HEAD_POSITION_BEGIN]") != 0 &&
          WritePose(pose.x, pose.y, pose.z, pose.heading, pose.pitch) &&
          WriteLine("[HEAD_POSITION_END]") != 0)) {
        ShowMessage("無法寫入瀏覽路徑起點");
        return 0;
    }
    if (recorder.GetTailPose(pose) == 0) {
        pose = CameraPose::Clear();
    }
    if (!(WriteLine("[TAIL_POSITION_BEGIN]") != 0 &&
          WritePose(pose.x, pose.y, pose.z, pose.heading, pose.pitch) &&
          WriteLine("[TAIL_POSITION_END]") != 0)) {
        ShowMessage("無法寫入瀏覽路徑終點");
        return 0;
    }
    // The count line goes first, so a reader can check it against the bytes left before reading
    // poses.
    bool positions = WriteLine("[BROW_POSITION_BEGIN]") != 0 &&
                     WriteCountLine(static_cast<long>(recorder.poses.size())) != 0;
    for (std::size_t i = 0; positions && i < recorder.poses.size(); ++i) {
        const CameraPose& p = recorder.poses[i];
        positions = WritePose(p.x, p.y, p.z, p.heading, p.pitch);
    }
    if (!(positions && WriteLine("[BROW_POSITION_END]") != 0)) {
        ShowMessage("無法寫入瀏覽路徑");
        return 0;
    }
    return WriteLine("[BROWS_RECORDER_END]");
}

bool CBrowsePathFile::ReadHeader() {
    std::string raw;
    std::string token;
    // Read has already consumed the opening tag; these two reads take the header tag and then the
    // product line token.
    if (ReadToken(raw, token) == 0 || ReadToken(raw, token) == 0) {
        return false;
    }
    // Either the product line or the localized one is accepted; the version word and the closing
    // tag are taken without checking.
    if (token != kProductLine && token != LocalProductLine()) {
        return false;
    }
    return ReadToken(raw, token) != 0 && ReadDoubleLine(m_version) != 0 &&
           ReadToken(raw, token) != 0;
}

bool CBrowsePathFile::ReadTaggedPose(bool head, CBrowseRecorder& recorder) {
    std::string raw;
    std::string token;
    if (ReadToken(raw, token) == 0) {
        return false;
    }
    // What stands between the tags is taken as it comes: a pose of any
    // numbers.
    CameraPose pose = CameraPose::Clear();
    ReadPoint3(pose.x, pose.y, pose.z);
    ReadDoubleLine(pose.heading);
    ReadDoubleLine(pose.pitch);
    if (head) {
        recorder.SetHeadPose(pose.x, pose.y, pose.z, pose.heading, pose.pitch);
    } else {
        recorder.SetTailPose(pose.x, pose.y, pose.z, pose.heading, pose.pitch);
    }
    return ReadToken(raw, token) != 0;
}

bool CBrowsePathFile::ReadCommandsV11(CBrowseRecorder& recorder) {
    std::string raw;
    std::string token;
    int n = 0;
    // Opening tag, count and the two legacy values come first. The count is then checked against
    // the bytes left, at three per word, before any word is read.
    if (ReadToken(raw, token) == 0 || ReadIntLine(n) == 0 ||
        ReadDoubleLine(recorder.legacyValue1) == 0 || ReadDoubleLine(recorder.legacyValue2) == 0 ||
        !CountFits(n, BytesLeft(), kMinCommandBytes)) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        std::string word;
        if (ReadQuotedLine(word) == 0) {
            return false;
        }
        recorder.AddCommand(word);
    }
    return ReadToken(raw, token) != 0;
}

bool CBrowsePathFile::ReadPositions(CBrowseRecorder& recorder) {
    std::string raw;
    std::string token;
    int n = 0;
    // The count must fit ten bytes per pose in what is left, or the read stops before the loop
    // starts.
    if (ReadToken(raw, token) == 0 || ReadIntLine(n) == 0 ||
        !CountFits(n, BytesLeft(), kMinPoseBytes)) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        CameraPose pose = CameraPose::Clear();
        // Any short pose ends the read; poses already pushed stay in recorder.
        if (ReadPoint3(pose.x, pose.y, pose.z) == 0 || ReadDoubleLine(pose.heading) == 0 ||
            ReadDoubleLine(pose.pitch) == 0) {
            return false;
        }
        recorder.poses.push_back(pose);
    }
    return ReadToken(raw, token) != 0;
}

int CBrowsePathFile::Read(CBrowseRecorder& recorder) {
    if (GetMode() != kReading) {
        return 0;
    }
    std::string raw;
    std::string token;
    // The first line with a token opens the file, whatever it says.
    if (ReadToken(raw, token) == 0 || !ReadHeader()) {
        ShowMessage("無法讀取瀏覽路徑表頭");
        return 0;
    }
    if (!ReadTaggedPose(true, recorder)) {
        ShowMessage("無法讀取瀏覽路徑起點");
        return 0;
    }
    if (!ReadTaggedPose(false, recorder)) {
        ShowMessage("無法讀取瀏覽路徑終點");
        return 0;
    }
    const bool positions =
        m_version == kKeyScriptVersion ? ReadCommandsV11(recorder) : ReadPositions(recorder);
    if (!positions) {
        ShowMessage("無法讀取瀏覽路徑");
        return 0;
    }
    return ReadToken(raw, token);
}
