// What a user does to a window, for the tests under Xvfb: look at it (grab
// its pixels as a PPM file) and close it the way a window manager does (the
// WM_DELETE_WINDOW message).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the window as a binary PPM (P6): a header with its width, height and a maximum of 255,
// then three bytes per pixel, row by row from the top. Returns 0 on success and 1 when the
// attributes, the image or the file cannot be had or the file fails to close.
int grab(Display *display, Window window, const char *path)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 1;
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        return 1;
    std::fprintf(file, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; y++)
        for (int x = 0; x < attributes.width; x++) {
            unsigned long pixel = XGetPixel(image, x, y);
            // Takes the pixel value as packed red, green and blue bytes, highest first: 0xAA5500
            // becomes the bytes AA 55 00.
            unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, file);
        }
    XDestroyImage(image);
    return std::fclose(file) == 0 ? 0 : 1;
}

// Closes the window as a window manager asks: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW, sent straight to the window.
int close_window(Display *display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Flushes the event to the server before main closes the display.
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: x_window grab WINDOW OUT.ppm | close WINDOW\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    // Base 0 accepts the window id in decimal, 0x hexadecimal or leading-0 octal.
    Window window = std::strtoul(argv[2], nullptr, 0);
    // Stays 2, the usage error's status, for an unknown command or a grab with no output path.
    int status = 2;
    if (std::strcmp(argv[1], "grab") == 0 && argc == 4)
        status = grab(display, window, argv[3]);
    else if (std::strcmp(argv[1], "close") == 0)
        status = close_window(display, window);
    XCloseDisplay(display);
    return status;
}
