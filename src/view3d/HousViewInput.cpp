/*
 * Turns key, wheel and mouse input into changes of a walking camera pose (eye position, heading
 * and pitch), of pan offsets, or of an orthographic view size. Moves scale by speed times step
 * length, and turns by speed times turn step. Forward is (sin heading, cos heading) in x and z,
 * and sideways is perpendicular to it.
 */
#include "view3d/HousViewInput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace view_input {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float TurnAngle(const NavigationSteps& steps) {
    // 0.0055555557 is 1/180, so turnStep is taken as degrees and converted to radians: speed 1 and
    // turnStep 90 give pi/2.
    return static_cast<float>(steps.speed * std::numbers::pi * steps.turnStep * 0.0055555557);
}

// Exact float comparison, used to tell whether a move changed anything at all.
bool SamePose(const NavigationPose& a, const NavigationPose& b) {
    return a.eye.x == b.eye.x && a.eye.y == b.eye.y && a.eye.z == b.eye.z &&
           a.heading == b.heading && a.pitch == b.pitch;
}

// The key's move applied to the pose; false for keys that do not walk.
bool MoveByKey(int vk, const NavigationSteps& steps, NavigationPose& pose) {
    const float turn = TurnAngle(steps);
    const float length = steps.speed * steps.stepLength;
    const float along = length * std::cos(pose.heading);
    const float across = length * std::sin(pose.heading);
    switch (vk) {
        case kVkPrior:
            // Pitch is kept within [-pi/2, pi/2], so the view never tips past straight down or up.
            pose.pitch = std::max(pose.pitch - turn, -kHalfPi);
            return true;
        case kVkNext:
            pose.pitch = std::min(pose.pitch + turn, kHalfPi);
            return true;
        case kVkEnd:
            pose.eye.y -= length;
            return true;
        case kVkHome:
            pose.eye.y += length;
            return true;
        case kVkLeft:
            pose.heading -= turn;
            return true;
        case kVkRight:
            pose.heading += turn;
            return true;
        case kVkUp:
            pose.eye.x += across;
            pose.eye.z += along;
            return true;
        case kVkDown:
            pose.eye.x -= across;
            pose.eye.z -= along;
            return true;
        // Comma and period step sideways, perpendicular to the walking direction.
        case kVkComma:
            pose.eye.x -= along;
            pose.eye.z += across;
            return true;
        case kVkPeriod:
            pose.eye.x += along;
            pose.eye.z -= across;
            return true;
        default:
            return false;
    }
}

}  // namespace

int MouseKeyState(bool left, bool middle, bool shift, bool control) {
    return (left ? kMkLButton : 0) | (middle ? kMkMButton : 0) | (shift ? kMkShift : 0) |
           (control ? kMkControl : 0);
}

bool IsNavigationKey(int vk) {
    // Relies on the key codes from kVkPrior to kVkDown forming one contiguous range, all of which
    // MoveByKey handles.
    return (vk >= kVkPrior && vk <= kVkDown) || vk == kVkComma || vk == kVkPeriod;
}

bool NavigateByKey(int vk, const NavigationSteps& steps, NavigationPose& pose) {
    const NavigationPose before = pose;
    // False both for keys that do not walk and for moves that leave the pose unchanged, such as
    // Page Up with pitch already at -pi/2, or speed 0.
    return MoveByKey(vk, steps, pose) && !SamePose(before, pose);
}

bool PanOffsetsByKey(int vk, POINT& offsets) {
    switch (vk) {
        case kVkLeft:
            offsets.x += 10;
            return true;
        case kVkRight:
            offsets.x -= 10;
            return true;
        case kVkUp:
            offsets.y += 10;
            return true;
        case kVkDown:
            offsets.y -= 10;
            return true;
        default:
            return false;
    }
}

// A delta of 0 counts as backward, since only delta >= 1 moves forward.
bool NavigateByWheel(int keyState, int delta, const NavigationSteps& steps, NavigationPose& pose) {
    const bool backward = delta < 1;
    const float sign = backward ? -1.0f : 1.0f;
    const float turn = TurnAngle(steps) * sign;
    const float length = steps.speed * steps.stepLength;
    const float along = length * std::cos(pose.heading);
    const float across = length * std::sin(pose.heading);
    // Only the low five bits of the key state are matched. Any other combination, such as the left
    // button held, returns false. With the middle button, the eye rises or falls by exactly 1,
    // whatever the speed.
    switch (keyState & 0x1F) {
        case 0:
            pose.eye.x += sign * across;
            pose.eye.z += sign * along;
            return true;
        case kMkShift:
            pose.heading += turn;
            return true;
        case kMkControl:
            pose.eye.x -= sign * along;
            pose.eye.z += sign * across;
            return true;
        case kMkMButton:
            pose.eye.y += sign;
            return true;
        case kMkControl | kMkMButton:
            pose.pitch += turn;
            return true;
        default:
            return false;
    }
}

int OrthoSizeAfterWheel(int size, int delta, float speed) {
    const float change = speed * 4.0f;
    // Backward grows the size, and forward shrinks it only while the change is below it, so it
    // stays positive. With speed 2, size 10 becomes 2, but size 8 stays 8.
    if (delta < 1) {
        return static_cast<int>(static_cast<float>(size) + change);
    }
    if (change < static_cast<float>(size)) {
        return static_cast<int>(static_cast<float>(size) - change);
    }
    return size;
}

// One unit per pixel: dx moves the eye sideways, and dy moves it vertically.
void DragByMiddleButton(int dx, int dy, NavigationPose& pose) {
    pose.eye.x -= static_cast<float>(dx) * std::cos(pose.heading);
    pose.eye.z += static_cast<float>(dx) * std::sin(pose.heading);
    pose.eye.y += static_cast<float>(dy);
}

}  // namespace view_input
