#pragma once

#include <string>

class CMainFrame;

// Start-up without a design on the command line: the design manager over the
// main frame until the user starts, opens or leaves. The status line the
// start showed (startStatus) goes once the manager has closed.
void RunStartupFlow(CMainFrame& frame, const std::string& startStatus = {});

// The menu's way back to the design manager from a running design.
void RunBackToMainMenu(CMainFrame& frame);
