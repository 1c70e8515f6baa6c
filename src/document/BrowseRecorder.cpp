/*
 * Turns a walk-through recording's key words into key presses, plays them forwards or backwards,
 * and keeps the head and tail poses that frame a key script. KeyFromCommand looks a word up in a
 * fixed table. ReverseKey pairs each walking key with the key that undoes it, so PrevKeyReversed
 * can walk the words back from playPosition and undo each step. The caller sets playPosition to a
 * valid index before playback, and each step method clears it once it steps past either end.
 */
#include "document/BrowseRecorder.h"

#include <array>
#include <utility>

namespace {

using namespace recorder_key;

// Searched in order with an exact, case-sensitive compare; a word missing from the table plays as
// the space key.
constexpr std::array<std::pair<std::string_view, int>, 11> kCommandKeys{{
    {"CPS_SHIFT_PRESSED", kShift},
    {"CPS_GO_FRONT", kUp},
    {"CPS_GO_BACK", kDown},
    {"CPS_TURN_LEFT", kLeft},
    {"CPS_TURN_RIGHT", kRight},
    {"CPS_LOOK_UP", kPageUp},
    {"CPS_LOOK_DOWN", kPageDown},
    {"CPS_MOVE_DOWN", kEnd},
    {"CPS_MOVE_UP", kHome},
    {"CPS_SHIFT_LEFT", kComma},
    {"CPS_SHIFT_RIGHT", kPeriod},
}};

// Each pair is matched in both directions, so kLeft gives kRight and kRight gives kLeft; shift
// pairs with itself, so it stays pressed when a script plays backwards.
constexpr std::array<std::pair<int, int>, 6> kOppositeKeys{{
    {kPageUp, kPageDown},
    {kEnd, kHome},
    {kLeft, kRight},
    {kUp, kDown},
    {kComma, kPeriod},
    {kShift, kShift},
}};

// Head and tail start unset, so GetHeadPose and GetTailPose return 0 until a Set call.
CameraPose UnsetPose() {
    CameraPose pose;
    pose.unset = 1;
    return pose;
}

}  // namespace

int KeyFromCommand(std::string_view word) {
    for (const auto& [name, key] : kCommandKeys) {
        if (word == name) {
            return key;
        }
    }
    return kSpace;
}

int ReverseKey(int key) {
    for (const auto& [a, b] : kOppositeKeys) {
        if (key == a) {
            return b;
        }
        if (key == b) {
            return a;
        }
    }
    // The space key is in no pair, so an unknown word also reverses to the space key.
    return kSpace;
}

CBrowseRecorder::CBrowseRecorder() : headPose(UnsetPose()), tailPose(UnsetPose()) {
    Reset();
}

// Only the words and the two unset flags change; the pose values, the recorded poses and
// playPosition stay as they are.
bool CBrowseRecorder::Reset() {
    commands.clear();
    headPose.unset = 1;
    tailPose.unset = 1;
    return commands.empty();
}

void CBrowseRecorder::RemoveAllCommands() {
    commands.clear();
}

void CBrowseRecorder::Clear() {
    // A recorder with words keeps its head and tail as they are; only one without words has them
    // unset.
    if (!commands.empty()) {
        RemoveAllCommands();
    } else {
        Reset();
    }
}

void CBrowseRecorder::AddCommand(std::string_view word) {
    commands.emplace_back(word);
}

void CBrowseRecorder::SetHeadPose(float x, float y, float z, double heading, double pitch) {
    headPose = CameraPose::Set(x, y, z, heading, pitch);
}

void CBrowseRecorder::SetTailPose(float x, float y, float z, double heading, double pitch) {
    tailPose = CameraPose::Set(x, y, z, heading, pitch);
}

int CBrowseRecorder::GetHeadPose(CameraPose& out) const {
    if (headPose.unset != 0) {
        return 0;
    }
    out = headPose;
    return 1;
}

int CBrowseRecorder::GetTailPose(CameraPose& out) const {
    if (tailPose.unset != 0) {
        return 0;
    }
    out = tailPose;
    return 1;
}

void CBrowseRecorder::OffsetPoses(double dx, double dz) {
    // Only a key script moves; recorded poses are absolute.
    if (commands.empty()) {
        return;
    }
    // Both poses move whether set or not, and their unset flags stay. For dx = 2 and dz = 3, a
    // head at x 10, z 5 moves to x 12, z 2.
    for (CameraPose* pose : {&headPose, &tailPose}) {
        pose->x = static_cast<float>(pose->x + dx);
        pose->z = static_cast<float>(pose->z - dz);
    }
}

int CBrowseRecorder::NextKey() {
    // No position, or one past the end, ends playback and plays the space key.
    if (!playPosition || *playPosition >= commands.size()) {
        playPosition.reset();
        return kSpace;
    }
    const int key = KeyFromCommand(commands[*playPosition]);
    const std::size_t next = *playPosition + 1;
    // With 3 words at position 2, word 2's key comes back and playPosition becomes none, so the
    // next call returns the space key.
    playPosition = next < commands.size() ? std::optional<std::size_t>(next) : std::nullopt;
    return key;
}

int CBrowseRecorder::PrevKeyReversed() {
    if (!playPosition || *playPosition >= commands.size()) {
        playPosition.reset();
        return kSpace;
    }
    const int key = ReverseKey(KeyFromCommand(commands[*playPosition]));
    // Position 0 plays its word and then ends playback, since the index cannot go below 0.
    playPosition = *playPosition > 0 ? std::optional<std::size_t>(*playPosition - 1) : std::nullopt;
    return key;
}
