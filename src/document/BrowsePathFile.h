#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/LineFile.h"

class CBrowseRecorder;

// The line reader and writer of walk-through files: the tagged recorder file
// kept beside each design, and the lines of the path bar's files. Numbers
// are written and read in the C locale; reading takes the first token of
// each line (up to a blank, comma or semicolon), skipping lines without one.
class CBrowsePathFile : public CLineFile {
public:
    static constexpr double kWriteVersion = 2.0;
    // Recordings of this version hold key words instead of poses.
    static constexpr double kKeyScriptVersion = 1.1;

    // Like the base's; the version becomes that of the files written.
    int OpenWrite(const std::filesystem::path& path);

    // Each ends the line with CR LF; 0 outside write mode or when the write
    // failed.
    int WriteLine(std::string_view text);
    int WriteCountLine(long n);
    int WritePoint3Line(float x, float y, float z);
    int WriteDoubleLine(double v);
    int WriteVersionLine(double v);

    // Skips leading blanks; the characters up to the first blank, comma or
    // semicolon. Empty for a line that starts with a comma or semicolon.
    static std::string FirstToken(std::string_view line);
    // Fields separated by runs of blanks and commas, up to a semicolon.
    static std::vector<std::string> SplitFields(std::string_view line);

    // Each reads on from the next line with a token; 0 at the end of the
    // file or outside read mode.
    int ReadToken(std::string& raw, std::string& token);
    int ReadIntLine(int& out);
    int ReadDoubleLine(double& out);
    int ReadDoubleToken(double& out) { return ReadDoubleLine(out); }
    // The next line of exactly three fields.
    int ReadPoint3(float& x, float& y, float& z);
    // The text between the quotes of the next token.
    int ReadQuotedLine(std::string& out);

    // The whole recording as a tagged file of this version; poses of the
    // recording only, never its key words. 0, after a message naming the
    // section, at the first write that fails.
    int Write(const CBrowseRecorder& recorder);
    // A tagged file into the recorder, whose version this file keeps. 0,
    // after a message naming the section, when a section cannot be read;
    // 0 without a message when the file ends before its end tag.
    int Read(CBrowseRecorder& recorder);

    double GetVersion() const { return m_version; }

private:
    bool WritePose(float x, float y, float z, double heading, double pitch);
    bool ReadHeader();
    // A begin tag, a pose, an end tag.
    bool ReadTaggedPose(bool head, CBrowseRecorder& recorder);
    bool ReadCommandsV11(CBrowseRecorder& recorder);
    bool ReadPositions(CBrowseRecorder& recorder);

    double m_version = kWriteVersion;
};
