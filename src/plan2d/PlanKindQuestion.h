#pragma once

#include <cstdint>
#include <optional>

// "請選擇物件種類" for a rectangle that caught more than one kind: the kinds
// to keep, or nothing when the user cancels. Without a dialog runner (a run
// with no windows) every caught kind stays selected.
std::optional<uint32_t> AskKindsToKeep(uint32_t caughtKinds);
