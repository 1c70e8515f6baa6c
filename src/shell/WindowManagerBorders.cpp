/*
 * Asks an X11 window manager for the frame extents of a realised GTK window before the window is
 * shown. AskWindowManagerBorders sends a _NET_REQUEST_FRAME_EXTENTS client message to the root
 * window. It then polls the window's _NET_FRAME_EXTENTS property every 5 ms until four plausible
 * values appear or the limit passes. Windows not on X11, and screens that do not advertise the
 * request, get no answer at once.
 */
#include "shell/WindowManagerBorders.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <thread>

namespace {

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom) once the window
// manager has set them.
std::optional<WindowManagerBorders> ReadFrameExtents(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<WindowManagerBorders> borders;
    // Four items in 32-bit format are requested; Xlib returns 32-bit items as longs, which is why
    // the data is read through a long pointer below.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 4) {
        const long* sides = reinterpret_cast<const long*>(data);
        // A window manager's borders are a few dozen pixels at most.
        constexpr long kMost = 1000;
        // One side below 0 or above 1000 rejects all four, and the caller keeps polling.
        bool sane = true;
        for (int i = 0; i < 4; ++i) {
            sane = sane && sides[i] >= 0 && sides[i] <= kMost;
        }
        if (sane) {
            borders = WindowManagerBorders{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                                           static_cast<int>(sides[2]), static_cast<int>(sides[3])};
        }
    }
    // The data is freed on every path, including a property of the wrong type or length.
    if (data != nullptr) {
        XFree(data);
    }
    return borders;
}

}  // namespace

std::optional<WindowManagerBorders> AskWindowManagerBorders(GtkWidget* realised,
                                                            std::chrono::milliseconds limit) {
    GdkWindow* window = realised != nullptr ? gtk_widget_get_window(realised) : nullptr;
    if (window == nullptr || !GDK_IS_X11_WINDOW(window)) {
        return std::nullopt;
    }
    if (!gdk_x11_screen_supports_net_wm_hint(
            gdk_window_get_screen(window),
            gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
        return std::nullopt;
    }
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Window id = GDK_WINDOW_XID(window);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Client messages to the root window are sent with both substructure masks so that the window
    // manager receives them.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    // The flush makes the request leave before polling begins.
    XFlush(display);
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (std::optional<WindowManagerBorders> borders = ReadFrameExtents(display, id)) {
            return borders;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        }
        // With a limit of 100 ms, this allows about twenty reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
