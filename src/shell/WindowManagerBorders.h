#pragma once

#include <chrono>
#include <optional>

typedef struct _GtkWidget GtkWidget;

// The borders and title bar a window manager puts around a top-level window.
struct WindowManagerBorders {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Asks the window manager what it will put around the realised window before
// the window is shown. None without a window manager that answers such a
// question, or without an answer within the limit.
std::optional<WindowManagerBorders> AskWindowManagerBorders(GtkWidget* realised,
                                                            std::chrono::milliseconds limit);
