// Times a program's start until its picture is on the screen: starts PROGRAM on the X display of
// DISPLAY, waits for a mapped top-level window whose title contains TITLE to show a dark
// horizontal line across at least a third of its width (the plot's frame, or the bare window's
// bar), prints the milliseconds from the start, and ends the program.
// Usage: bench_until_visible TITLE PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The intern request is sent with only_if_exists 0, so the server creates a missing atom;
// XCB_ATOM_NONE therefore comes back only when the request itself fails.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// Asks for any property type, since a title may be stored as STRING or as UTF8_STRING. The limit
// of 1024 counts 32-bit units, so up to 4096 bytes are read. An absent property gives an empty
// string.
std::string title(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!reply) return {};
    // The value has no terminating zero, so its length must be passed along; the copy is made
    // before the reply that holds the bytes is freed.
    std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

// The mapped top-level window whose title contains `wanted`, or 0.
xcb_window_t findWindow(xcb_connection_t* c, xcb_window_t root, const std::string& wanted,
                        xcb_atom_t netName) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return 0;
    xcb_window_t found = 0;
    // This array lies inside the tree reply, which must therefore stay allocated until the loop is
    // over.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        // A window can vanish between the tree query and this one; its attributes reply is then
        // null and it is passed over.
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable) continue;
        if (title(c, children[i], netName).find(wanted) != std::string::npos ||
            title(c, children[i], XCB_ATOM_WM_NAME).find(wanted) != std::string::npos)
            found = children[i];
    }
    std::free(tree);
    return found;
}

// Looks for one unbroken run of dark pixels in a row. A failed request counts as not visible yet,
// so the caller can simply ask again.
bool showsDarkLine(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g) return false;
    const int width = g->width, height = g->height;
    std::free(g);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
    if (!image) return false;
    const auto* pels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    // The pixels are read as 32-bit values, so a reply with fewer than four bytes a pixel is not
    // scanned at all, which keeps the index below within the data.
    const bool whole = xcb_get_image_data_length(image) >= width * height * 4;
    bool dark = false;
    for (int y = 0; whole && y < height && !dark; ++y) {
        int run = 0;
        for (int x = 0; x < width && !dark; ++x) {
            const uint32_t p = pels[y * width + x];
            const int grey = (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
            // A lighter pixel starts the count anew. In a window 300 pixels wide, a run of 99
            // gives 297 and is not enough, while 100 gives 300 and ends both loops.
            run = grey < 80 ? run + 1 : 0;
            dark = run * 3 >= width;
        }
    }
    std::free(image);
    return dark;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Interned before the clock starts, so that this round trip is not part of the measured time.
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // argv ends with a null pointer, so its tail from PROGRAM on already is the argument list
        // execvp needs, with PROGRAM as its own argv[0].
        execvp(argv[2], argv + 2);
        // Reached only if execvp failed; _exit leaves without running the exit handlers or
        // flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(20);
    xcb_window_t window = 0;
    bool visible = false;
    while (!visible && std::chrono::steady_clock::now() < deadline) {
        // Once found, the window is kept, and later rounds only look at its picture.
        if (!window) window = findWindow(c, root, argv[1], netName);
        visible = window && showsDarkLine(c, window);
        if (!visible) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Taken before the program is told to end, so its shutdown does not count.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (!visible) {
        std::fprintf(stderr, "%s: nothing visible within 20 s\n", argv[2]);
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
