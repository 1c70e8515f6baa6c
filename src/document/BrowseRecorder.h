#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/CameraPose.h"

// Windows virtual-key codes the recorded key words stand for.
namespace recorder_key {
inline constexpr int kShift = 16;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kComma = 188;
inline constexpr int kPeriod = 190;
inline constexpr int kSpace = 32;
}  // namespace recorder_key

// The key a recorded word stands for (exact, case-sensitive); the space key
// for any other word.
int KeyFromCommand(std::string_view word);
// The key that undoes a walking key when a key script plays backwards; the
// space key for any key that is not a walking key.
int ReverseKey(int key);

// The document's recording of a walk: camera poses taken while the user
// walks in recording mode, or, in recordings of the old key-script format,
// key words replayed as key presses between a head and a tail pose.
class CBrowseRecorder {
public:
    CBrowseRecorder();

    // Empties the key words and unsets head and tail; whether no words are left.
    bool Reset();
    void RemoveAllCommands();
    // For a new design: the words go, or else head and tail are unset.
    void Clear();
    void AddCommand(std::string_view word);

    void SetHeadPose(float x, float y, float z, double heading, double pitch);
    void SetTailPose(float x, float y, float z, double heading, double pitch);
    // 0 while unset; else the pose is copied out and 1.
    int GetHeadPose(CameraPose& out) const;
    int GetTailPose(CameraPose& out) const;

    // The design moved by (dx, dz) on the plan: a key script's head and tail
    // follow (the plan's y runs against the world's z). Recorded poses stay.
    void OffsetPoses(double dx, double dz);

    // The key of the word at the play position, which moves to the next word.
    int NextKey();
    // The reverse key of the word at the play position, which moves to the
    // previous word.
    int PrevKeyReversed();

    std::vector<std::string> commands;
    int32_t recordingModified = 0;
    int32_t forward = 1;
    // Index into commands or poses of the next playback step; none when no
    // playback runs or it is over.
    std::optional<std::size_t> playPosition;
    CameraPose headPose;
    CameraPose tailPose;
    std::vector<CameraPose> poses;
    double legacyValue1 = 0.0;
    double legacyValue2 = 0.0;
};
