#!/usr/bin/env python3
"""Prints a digest of the pointer shape the X server shows now (XFixes' cursor image), so that a
test can tell the shapes a program sets apart without knowing how they are drawn."""
import ctypes
import ctypes.util
import hashlib
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short),
                ('width', ctypes.c_ushort), ('height', ctypes.c_ushort),
                ('xhot', ctypes.c_ushort), ('yhot', ctypes.c_ushort),
                ('cursor_serial', ctypes.c_ulong), ('pixels', ctypes.POINTER(ctypes.c_ulong)),
                ('atom', ctypes.c_ulong), ('name', ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
    xfixes = ctypes.CDLL(ctypes.util.find_library('Xfixes'))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('cursor_image: cannot open the display')
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit('cursor_image: no cursor image')
    shape = image.contents
    digest = hashlib.sha1()
    digest.update(f'{shape.width}x{shape.height}+{shape.xhot}+{shape.yhot}'.encode())
    for i in range(shape.width * shape.height):
        # Each pixel is 32-bit ARGB in the low bits of a long.
        digest.update((shape.pixels[i] & 0xFFFFFFFF).to_bytes(4, 'little'))
    print(digest.hexdigest()[:16])
    x11.XFree(image)
    x11.XCloseDisplay(display)


main()
