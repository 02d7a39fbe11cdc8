// A display's vertical blank for the game under Xvfb, preloaded with
// LD_PRELOAD: glXSwapBuffers first takes VELMORA_DRAW_MS (the work a driver
// finishes at the swap), then waits for the next blank of a display refreshing
// VELMORA_VBLANK_HZ times a second (0 or unset: no vertical sync). With
// VELMORA_SWAP_LOG naming a file, each swap writes its time in microseconds.
// With VELMORA_SKIP_DRAWS=1 the draw calls and the framebuffer blits (the
// enlarged picture's copy into the window) fill nothing, as if a graphics card
// took them: the swap's draw time then stands for all of the card's work.
#include <GL/glx.h>

#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

long long nowMicroseconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void sleepUntil(long long microseconds)
{
    timespec t;
    t.tv_sec = static_cast<time_t>(microseconds / 1000000);
    t.tv_nsec = static_cast<long>(microseconds % 1000000) * 1000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0)
    {
    }
}

double setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atof(value) : 0.0;
}

struct Display_
{
    bool skipDraws = setting("VELMORA_SKIP_DRAWS") != 0.0;
    long long firstBlank = nowMicroseconds();
    double periodUs = setting("VELMORA_VBLANK_HZ") > 0 ? 1e6 / setting("VELMORA_VBLANK_HZ") : 0.0;
    long long drawUs = static_cast<long long>(setting("VELMORA_DRAW_MS") * 1000);
    std::FILE* log = std::getenv("VELMORA_SWAP_LOG") ? std::fopen(std::getenv("VELMORA_SWAP_LOG"), "w") : nullptr;
};

Display_& display()
{
    static Display_ d;
    return d;
}

} // namespace

extern "C" void glXSwapBuffers(Display* x, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    Display_& d = display();
    realSwap(x, drawable);
    long long ready = nowMicroseconds() + d.drawUs;
    if (d.periodUs > 0)
    {
        const long long blanks = static_cast<long long>((ready - d.firstBlank) / d.periodUs) + 1;
        ready = d.firstBlank + static_cast<long long>(blanks * d.periodUs);
    }
    sleepUntil(ready);
    if (d.log)
    {
        std::fprintf(d.log, "%lld\n", nowMicroseconds());
        std::fflush(d.log);
    }
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    using Draw = void (*)(GLenum, GLint, GLsizei);
    static const Draw realDraw = reinterpret_cast<Draw>(dlsym(RTLD_NEXT, "glDrawArrays"));
    if (!display().skipDraws)
        realDraw(mode, first, count);
}

namespace
{

void skippedBlit(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)
{
}

} // namespace

// The game asks for the blit by name, through the library's function lookup.
extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    using Lookup = __GLXextFuncPtr (*)(const GLubyte*);
    static const Lookup realLookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    if (display().skipDraws && std::strcmp(reinterpret_cast<const char*>(name), "glBlitFramebuffer") == 0)
        return reinterpret_cast<__GLXextFuncPtr>(&skippedBlit);
    return realLookup(name);
}

extern "C" __GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return glXGetProcAddressARB(name);
}
