#!/usr/bin/env python3
"""The two things a window manager does that the smoke tests need, on an Xvfb that has
no window manager (DISPLAY from the environment):

  wm.py prepare          creates the window-manager atoms (WM_PROTOCOLS, WM_DELETE_WINDOW
                         ...). The framework only uses them if they exist when it starts,
                         and without them its windows cannot be asked to close.
  wm.py close WINDOW_ID  asks a window to close, as a title bar's close button does: sends
                         it the WM_DELETE_WINDOW client message.
"""
import ctypes
import ctypes.util
import sys


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


WM_ATOMS = [b"WM_PROTOCOLS", b"WM_DELETE_WINDOW", b"WM_TAKE_FOCUS", b"_NET_WM_PING", b"WM_STATE", b"WM_CHANGE_STATE"]


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("prepare", "close") or (sys.argv[1] == "close" and len(sys.argv) != 3):
        sys.exit(__doc__)

    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")

    if sys.argv[1] == "prepare":
        # Atoms live as long as the server, also after this client has gone.
        for name in WM_ATOMS:
            x11.XInternAtom(display, name, 0)
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return

    window = int(sys.argv[2], 0)
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime

    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
