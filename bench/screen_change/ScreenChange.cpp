// Times how long after a command (xdotool pressing a key) a part of a window
// on the X display changes plainly: the key-to-screen time of bench/key_latency.sh.
//
// Usage: velmora_screen_change <window id> <x> <y> <width> <height> <pixels> <command...>
// Reads the window's part, runs the command to its end, then reads the part
// again and again until at least <pixels> of its pixels differ from the first
// reading by more than a fifth of a colour channel's range (the slow drift of
// the clouds stays under that; a new picture of the change does not). Prints
// "<ms after the command ended> <ms the command took>", or "none <ms the
// command took>" when nothing changed within a second. Exit code 2 on a bad
// command line or a display or window it cannot read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace
{

/// A channel differing by more than this (of 255) counts as changed.
constexpr int ChannelFuzz = 51;
/// The longest wait for the change.
constexpr double GiveUpMs = 1000.0;
/// The pause between two readings: short beside a step, long enough to leave
/// the server and the game the cores.
constexpr long ReadingGapNs = 1000000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool readPart(Display* display, Window window, int x, int y, unsigned width, unsigned height,
              std::vector<unsigned long>& pixels)
{
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    pixels.resize(static_cast<std::size_t>(width) * height);
    // The reading is taken a thousand times a second beside the game on its
    // cores: the common 32-bit pixels are read straight from the rows.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (unsigned row = 0; row < height; ++row)
    {
        const char* line = image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
        for (unsigned column = 0; column < width; ++column)
        {
            std::uint32_t value = 0;
            if (plain)
                std::memcpy(&value, line + 4 * column, 4);
            pixels[static_cast<std::size_t>(row) * width + column] =
                plain ? value : XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
        }
    }
    XDestroyImage(image);
    return true;
}

int channelGap(unsigned long a, unsigned long b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
}

long changedPixels(const std::vector<unsigned long>& before, const std::vector<unsigned long>& now)
{
    long changed = 0;
    for (std::size_t k = 0; k < before.size(); ++k)
        if (channelGap(before[k], now[k], 16) > ChannelFuzz || channelGap(before[k], now[k], 8) > ChannelFuzz ||
            channelGap(before[k], now[k], 0) > ChannelFuzz)
            ++changed;
    return changed;
}

bool runToItsEnd(char** command)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool readNumber(const char* text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 0);
    return errno == 0 && end != text && *end == '\0' && value >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    long numbers[6] = {};
    bool read = argc >= 8;
    for (int k = 0; read && k < 6; ++k)
        read = readNumber(argv[k + 1], numbers[k]);
    if (!read || numbers[3] == 0 || numbers[4] == 0)
    {
        std::fprintf(stderr, "usage: %s <window id> <x> <y> <width> <height> <pixels> <command...>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window window = static_cast<Window>(numbers[0]);
    const int x = static_cast<int>(numbers[1]);
    const int y = static_cast<int>(numbers[2]);
    const unsigned width = static_cast<unsigned>(numbers[3]);
    const unsigned height = static_cast<unsigned>(numbers[4]);
    std::vector<unsigned long> before;
    std::vector<unsigned long> now;
    if (!readPart(display, window, x, y, width, height, before))
    {
        std::fprintf(stderr, "%s: cannot read window %s\n", argv[0], argv[1]);
        return 2;
    }
    const double started = nowMs();
    if (!runToItsEnd(argv + 7))
    {
        std::fprintf(stderr, "%s: %s failed\n", argv[0], argv[7]);
        return 2;
    }
    const double sent = nowMs();
    const timespec gap{0, ReadingGapNs};
    for (double at = sent; at - sent < GiveUpMs; at = nowMs())
    {
        if (!readPart(display, window, x, y, width, height, now))
        {
            std::fprintf(stderr, "%s: cannot read window %s\n", argv[0], argv[1]);
            return 2;
        }
        if (changedPixels(before, now) >= numbers[5])
        {
            std::printf("%.2f %.2f\n", at - sent, sent - started);
            XCloseDisplay(display);
            return 0;
        }
        nanosleep(&gap, nullptr);
    }
    std::printf("none %.2f\n", sent - started);
    XCloseDisplay(display);
    return 0;
}
