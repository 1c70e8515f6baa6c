/*
 * Wraps one Xlib display connection, opened by the constructor and closed by the destructor, and
 * uses it the way a person at the screen would. WindowsOf finds a process's windows by walking the
 * root window's children and their children and matching _NET_WM_PID. FramedRect and IsMaximised
 * read window-manager properties through Property32, which always frees the buffer Xlib hands
 * back. Capture copies pixels from the root window, so it returns exactly what is on screen. The
 * input methods send XTEST events and end in Sync, so the program has handled each step before the
 * next one is built.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A property of 32-bit items, which Xlib hands over as longs; empty when
// the window has none of that type.
std::vector<long> Property32(Display* display, Window window, Atom property, Atom type, long most) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // `most` counts 32-bit units, and with format 32 Xlib stores each item in a long, so the
    // buffer is read as longs whatever the size of long. On a type mismatch Xlib returns no items,
    // and the vector stays empty.
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    // The buffer is freed even when it went unused, because Xlib can allocate it when the format
    // is not 32.
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// A CARDINAL property's first value, or -1.
long CardinalProperty(Display* display, Window window, const char* name) {
    // only_if_exists is True: if no client has interned the name, no window can carry the
    // property, so the answer is -1 without a property request.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return -1;
    }
    const std::vector<long> values = Property32(display, window, atom, XA_CARDINAL, 1);
    // -1 also covers a missing or empty property. No process has pid -1, so in WindowsOf a window
    // without _NET_WM_PID never matches.
    return values.size() == 1 ? values.front() : -1;
}

std::string Title(Display* display, Window window) {
    // Only _NET_WM_NAME as UTF8_STRING is read, so a window that sets only WM_NAME gets an empty
    // title. For this 8-bit format, count is in bytes, up to 1024 units of four bytes.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

ScreenRect RectOnScreen(Display* display, Window window, const XWindowAttributes& attributes) {
    int x = 0;
    int y = 0;
    Window child = None;
    // Only the origin is translated to root coordinates, and the size comes from the attributes,
    // so the rectangle leaves out the window manager's frame (FramedRect adds it).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<Window> Children(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    // XQueryTree returns zero on failure, and then the list stays empty. The children array is
    // freed only when Xlib allocated one.
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        list.assign(children, children + count);
        XFree(children);
    }
    return list;
}

}  // namespace

// A null name makes Xlib use the DISPLAY variable. On failure m_display stays null and Ok() is
// false; the other methods call Xlib with it regardless, so callers check Ok() first.
XSession::XSession() : m_display(XOpenDisplay(nullptr)) {}

XSession::~XSession() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

std::vector<ShownWindow> XSession::WindowsOf(pid_t pid) {
    std::vector<ShownWindow> shown;
    // A window manager puts each window into a frame window of its own.
    std::vector<Window> candidates = Children(m_display, DefaultRootWindow(m_display));
    // `tops` is fixed at the root's child count, so the grandchildren appended here are checked
    // but never expanded. The search covers exactly two levels: for example, 3 frames with one
    // client each give 6 candidates.
    for (std::size_t i = 0, tops = candidates.size(); i < tops; ++i) {
        for (Window framed : Children(m_display, candidates[i])) {
            candidates.push_back(framed);
        }
    }
    for (Window window : candidates) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.override_redirect) {
            continue;
        }
        if (CardinalProperty(m_display, window, "_NET_WM_PID") != pid) {
            continue;
        }
        Window owner = None;
        ShownWindow item;
        item.id = window;
        item.title = Title(m_display, window);
        item.rect = RectOnScreen(m_display, window, attributes);
        // Transient means WM_TRANSIENT_FOR names an owner window.
        item.transient = XGetTransientForHint(m_display, window, &owner) != 0 && owner != None;
        shown.push_back(item);
    }
    return shown;
}

// Depth-first: each child comes before its own descendants. Titles stay empty, and unlike
// WindowsOf there is no pid or override-redirect filter.
std::vector<ShownWindow> XSession::NativeChildren(unsigned long window) {
    std::vector<ShownWindow> found;
    for (Window child : Children(m_display, window)) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, child, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        ShownWindow item;
        item.id = child;
        item.rect = RectOnScreen(m_display, child, attributes);
        found.push_back(item);
        for (const ShownWindow& below : NativeChildren(child)) {
            found.push_back(below);
        }
    }
    return found;
}

// With extents left 2, right 2, top 30, bottom 2, the rect {100,50,800,600} becomes
// {98,20,804,632}. Without the property the rect is returned unchanged.
ScreenRect XSession::FramedRect(const ShownWindow& window) {
    // Left, right, top, bottom.
    const std::vector<long> sides = Property32(
        m_display, window.id, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
    ScreenRect framed = window.rect;
    if (sides.size() == 4) {
        framed.x -= static_cast<int>(sides[0]);
        framed.y -= static_cast<int>(sides[2]);
        framed.width += static_cast<int>(sides[0] + sides[1]);
        framed.height += static_cast<int>(sides[2] + sides[3]);
    }
    return framed;
}

bool XSession::IsMaximised(unsigned long window) {
    const Atom vertical = XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    int found = 0;
    for (const long atom : Property32(
             m_display, window, XInternAtom(m_display, "_NET_WM_STATE", False), XA_ATOM, 64)) {
        // Up to 64 state atoms are read. Both maximised atoms must be present; one of them alone
        // counts as not maximised.
        found += static_cast<Atom>(atom) == vertical || static_cast<Atom>(atom) == horizontal;
    }
    return found == 2;
}

ScreenImage XSession::Capture(const ScreenRect& rect) {
    ScreenImage image;
    // The image comes from the root window, so rect is in screen coordinates and covers whatever
    // window is on top there. If the grab fails, the result is an empty 0×0 image.
    XImage* grabbed = XGetImage(m_display, DefaultRootWindow(m_display), rect.x, rect.y,
                                static_cast<unsigned>(rect.width),
                                static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (grabbed == nullptr) {
        return image;
    }
    image.width = rect.width;
    image.height = rect.height;
    image.pixels.resize(static_cast<size_t>(rect.width) * rect.height);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            image.pixels[static_cast<size_t>(y) * rect.width + x] =
                static_cast<uint32_t>(XGetPixel(grabbed, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(grabbed);
    return image;
}

void XSession::Sync() {
    // With False, XSync waits until the server has processed every request without discarding
    // queued events. The 30 ms pause then gives the program time to act on them.
    XSync(m_display, False);
    Pause(30);
}

void XSession::MoveTo(int x, int y) {
    // Screen -1 means the pointer's current screen; the coordinates are absolute.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    Sync();
}

void XSession::Click(int x, int y, int button) {
    MoveTo(x, y);
    // Press and release are synced separately, so the program sees a distinct press before the
    // release.
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
    Sync();
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
    Sync();
}

void XSession::DoubleClick(int x, int y) {
    MoveTo(x, y);
    // Both press/release pairs go out back to back with a single Sync at the end, so they reach
    // the server close together and form a double-click.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    }
    Sync();
}

void XSession::Drag(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    Sync();
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        // Integer interpolation puts step 10 exactly on the target: from x 0 to 95, step 1 is at 9
        // and step 10 at 95.
        MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A hand rests at the end before it lets go: on a loaded machine the
    // last move would otherwise reach the program only with the release.
    // With every core busy running tests side by side, 150 ms was seen to
    // fall short.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    Sync();
}

void XSession::PressKey(const char* keysym, bool control) {
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    const KeyCode ctrl = XKeysymToKeycode(m_display, XK_Control_L);
    // Control goes down before the key and up after it, so the key's event carries the Control
    // modifier.
    if (control) {
        XTestFakeKeyEvent(m_display, ctrl, True, CurrentTime);
    }
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (control) {
        XTestFakeKeyEvent(m_display, ctrl, False, CurrentTime);
    }
    Sync();
}

void XSession::PressMenu(const char* menu, const char* item) {
    const KeyCode alt = XKeysymToKeycode(m_display, XK_Alt_L);
    const KeyCode menuKey = XKeysymToKeycode(m_display, XStringToKeysym(menu));
    // Alt is held only around the menu mnemonic. The item key that follows is pressed without it.
    XTestFakeKeyEvent(m_display, alt, True, CurrentTime);
    XTestFakeKeyEvent(m_display, menuKey, True, CurrentTime);
    XTestFakeKeyEvent(m_display, menuKey, False, CurrentTime);
    XTestFakeKeyEvent(m_display, alt, False, CurrentTime);
    Sync();
    // Added to Sync's own 30 ms so the menu has opened before the item's key arrives.
    Pause(300);
    PressKey(item);
}

void XSession::CloseWindow(unsigned long window) {
    // This is the WM_PROTOCOLS / WM_DELETE_WINDOW client message a window manager sends for its
    // close button. The program decides whether the window actually closes.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    Sync();
}
