#pragma once

class wxTopLevelWindow;

// Widens a laid-out window whose content is narrower than its title, so
// that a window manager's title bar shows the whole title beside its
// buttons instead of cutting it short.
void MakeRoomForTitle(wxTopLevelWindow& window);
