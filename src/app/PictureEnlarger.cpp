#include "app/PictureEnlarger.h"

#include "world/DrawingSpace.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// Framebuffer object names of OpenGL 3.0, which the library's header (OpenGL 1.1) lacks.
constexpr GLenum FramebufferBinding = 0x8CA6;
constexpr GLenum ReadFramebuffer = 0x8CA8;
constexpr GLenum DrawFramebuffer = 0x8CA9;
// Of OpenGL 1.2: the order of a software rasteriser's window pixels, in which
// a blit into the window is a plain copy of memory instead of a pass that
// draws every pixel.
constexpr GLenum Bgra = 0x80E1;

// Sync objects of OpenGL 3.2, which tell whether the picture is filled
// without waiting for it.
using Sync = struct __GLsync*;
constexpr GLenum SyncGpuCommandsComplete = 0x9117;
constexpr GLenum AlreadySignaled = 0x911A;

struct SyncCalls
{
    Sync(APIENTRY* fence)(GLenum, GLbitfield);
    GLenum(APIENTRY* clientWait)(Sync, GLbitfield, std::uint64_t);
    void(APIENTRY* remove)(Sync);

    bool available() const { return fence && clientWait && remove; }
};

const SyncCalls& syncCalls()
{
    static const SyncCalls calls{
        reinterpret_cast<decltype(SyncCalls::fence)>(sf::Context::getFunction("glFenceSync")),
        reinterpret_cast<decltype(SyncCalls::clientWait)>(sf::Context::getFunction("glClientWaitSync")),
        reinterpret_cast<decltype(SyncCalls::remove)>(sf::Context::getFunction("glDeleteSync"))};
    return calls;
}

/// The texture bound now, put back when this ends: the library binds a
/// texture only when it is not the one it bound last.
class KeepTexture
{
public:
    KeepTexture()
    {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_bound);
    }
    ~KeepTexture()
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_bound));
    }
    KeepTexture(const KeepTexture&) = delete;
    KeepTexture& operator=(const KeepTexture&) = delete;

private:
    GLint m_bound = 0;
};

} // namespace

bool PictureEnlarger::create(unsigned samples)
{
    // Unlike a window's, a render texture asked for more samples than the
    // driver has fails outright instead of getting fewer.
    const unsigned allowed = std::min(samples, sf::RenderTexture::getMaximumAntialiasingLevel());
    return picture.create(DrawingSpace::Width, DrawingSpace::Height, sf::ContextSettings(0, 0, allowed));
}

sf::RenderTarget& PictureEnlarger::begin()
{
    // No clear: every picture starts with the world's sky, over all of it or,
    // through the occlusion cull, wherever the rows do not cover it, and a
    // software rasteriser would store the cleared picture once more as soon as
    // the row palette is drawn, before the sky.
    return picture;
}

sf::Vector2f PictureEnlarger::prescale(sf::Vector2f scale)
{
    return sf::Vector2f(BlockEnlargement::blockWidth(scale.x), BlockEnlargement::blockWidth(scale.y));
}

PictureEnlarger::~PictureEnlarger()
{
    if (m_filled && picture.setActive(true))
        syncCalls().remove(static_cast<Sync>(m_filled));
}

void PictureEnlarger::startFilling()
{
    if (!picture.setActive(true))
        return;
    const SyncCalls& gl = syncCalls();
    if (m_filled)
        gl.remove(static_cast<Sync>(m_filled));
    m_filled = nullptr;
    // The fence is set after the picture's draws and hands them over as a flush does.
    if (gl.available())
        m_filled = gl.fence(SyncGpuCommandsComplete, 0);
    glFlush();
}

bool PictureEnlarger::filled()
{
    // No flush asked: startFilling flushed after setting the fence.
    return m_filled && picture.setActive(true) &&
           syncCalls().clientWait(static_cast<Sync>(m_filled), 0, 0) == AlreadySignaled;
}

bool PictureEnlarger::resolveInto(sf::RenderTarget& target, const sf::IntRect& area)
{
    return blitInto(picture, picture.getSize(), target, area, false);
}

bool PictureEnlarger::blitInto(sf::RenderTarget& from, sf::Vector2u size, sf::RenderTarget& target,
                               const sf::IntRect& area, bool upsideDown)
{
    using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
    using BlitFramebuffer = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
    const auto bind = reinterpret_cast<BindFramebuffer>(sf::Context::getFunction("glBindFramebuffer"));
    const auto blit = reinterpret_cast<BlitFramebuffer>(sf::Context::getFunction("glBlitFramebuffer"));
    if (!bind || !blit || !target.setActive(true))
        return false;
    // Each target binds its own framebuffer when made active in this context:
    // the window its own, a render texture its object.
    GLint destination = 0, source = 0;
    glGetIntegerv(FramebufferBinding, &destination);
    if (!from.setActive(true))
        return false;
    glGetIntegerv(FramebufferBinding, &source);
    bind(ReadFramebuffer, static_cast<GLuint>(source));
    bind(DrawFramebuffer, static_cast<GLuint>(destination));
    // OpenGL counts rows from the bottom, the view's area from the top.
    const auto width = static_cast<GLint>(size.x), height = static_cast<GLint>(size.y);
    const GLint left = area.left;
    const GLint bottom = static_cast<GLint>(target.getSize().y) - (area.top + area.height);
    blit(0, upsideDown ? height : 0, width, upsideDown ? 0 : height, left, bottom, left + width, bottom + height,
         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Back to the target's own framebuffer, and the library's note of which
    // target is drawn to with it.
    return target.setActive(true);
}

bool PictureEnlarger::makeBand(sf::Vector2u size, const sf::IntRect& area)
{
    if (m_bandMade && m_band.getSize() == size && m_area == area)
        return true;
    m_area = area;
    m_bandMade = m_band.create(size.x, size.y);
    if (!m_bandMade || !m_band.setActive(true))
        return m_bandMade = false;
    // Stored in the window's order of channels, a band is blitted into the
    // window as a copy of memory.
    const KeepTexture kept;
    glBindTexture(GL_TEXTURE_2D, m_band.getTexture().getNativeHandle());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0, Bgra,
                 GL_UNSIGNED_BYTE, nullptr);
    m_large.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    fillBlack(m_large.data(), m_large.size());
    return true;
}

void PictureEnlarger::fillBlack(std::uint8_t* pixels, std::size_t bytes)
{
    for (std::size_t k = 0; k < bytes; k += 4)
    {
        pixels[k] = pixels[k + 1] = pixels[k + 2] = 0;
        pixels[k + 3] = 255;
    }
}

bool PictureEnlarger::enlargeOnCpu(sf::RenderTarget& target, const sf::IntRect& area)
{
    const sf::Vector2u small = picture.getSize();
    const sf::Vector2u large(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    // The whole window is copied, its bars with it (a clear of the window
    // before the copy would be waited for), a band of rows at a time.
    const sf::Vector2u whole = target.getSize();
    const unsigned bandRows = (whole.y + Bands - 1) / Bands;
    if (!makeBand(sf::Vector2u(whole.x, bandRows), area))
        return false;
    picture.display();
    if (!picture.setActive(true))
        return false;
    m_small.resize(static_cast<std::size_t>(small.x) * small.y * 4);
    {
        const KeepTexture kept;
        glBindTexture(GL_TEXTURE_2D, picture.getTexture().getNativeHandle());
        glGetTexImage(GL_TEXTURE_2D, 0, Bgra, GL_UNSIGNED_BYTE, m_small.data());
    }
    const std::size_t rowBytes = static_cast<std::size_t>(whole.x) * 4;
    const auto pictureTop = static_cast<unsigned>(area.top), pictureEnd = pictureTop + large.y;
    for (unsigned top = 0; top < whole.y; top += bandRows)
    {
        // Rows top first, as the window holds them; the bars beside the
        // picture stay black from the band's making, the rows above and below
        // it are blacked here.
        const unsigned rows = std::min(bandRows, whole.y - top);
        const unsigned from = std::clamp(pictureTop, top, top + rows), to = std::clamp(pictureEnd, from, top + rows);
        fillBlack(m_large.data(), (from - top) * rowBytes);
        fillBlack(m_large.data() + (to - top) * rowBytes, (top + rows - to) * rowBytes);
        if (from < to)
            m_cpu.enlargeBand(m_small.data(), small, large, from - pictureTop, to - pictureTop,
                              m_large.data() + (from - top) * rowBytes + area.left * 4u, rowBytes, true);
        if (!m_band.setActive(true))
            return false;
        {
            const KeepTexture kept;
            glBindTexture(GL_TEXTURE_2D, m_band.getTexture().getNativeHandle());
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(whole.x), static_cast<GLsizei>(rows), Bgra,
                            GL_UNSIGNED_BYTE, m_large.data());
        }
        if (!blitInto(m_band, sf::Vector2u(whole.x, rows), target,
                      sf::IntRect(0, static_cast<int>(top), static_cast<int>(whole.x), static_cast<int>(rows)), true))
            return false;
    }
    return true;
}

void PictureEnlarger::present(sf::RenderTarget& target, sf::Shader& enlarge)
{
    const sf::IntRect area = target.getViewport(target.getView());
    const bool ownSize = area.width == DrawingSpace::Width && area.height == DrawingSpace::Height;
    if (!ownSize && enlargeOnCpu(target, area))
        return;
    // The bars beside the picture, where the window is not the picture's shape.
    if (sf::Vector2u(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height)) != target.getSize())
        target.clear(sf::Color(0, 0, 0, 255));
    if (ownSize && resolveInto(target, area))
        return;
    presentThroughProgram(target, enlarge);
}

void PictureEnlarger::presentThroughProgram(sf::RenderTarget& target, sf::Shader& enlarge)
{
    const sf::IntRect area = target.getViewport(target.getView());
    picture.display();
    // The picture is resolved in its own context and read in the window's:
    // without a flush the window may read it before the resolve has run.
    if (picture.setActive(true))
        glFlush();
    const sf::Vector2f size(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    const sf::View& view = target.getView();
    const sf::Vector2f scale(static_cast<float>(area.width) / size.x, static_cast<float>(area.height) / size.y);
    const sf::Vector2f whole = prescale(scale);
    const bool blocks = whole == scale;

    sf::Sprite sprite(picture.getTexture());
    sprite.setScale(view.getSize().x / size.x, view.getSize().y / size.y);
    sprite.setPosition(view.getCenter() - view.getSize() / 2.f);
    // The picture's pixels replace the window's: nothing shows through.
    sf::RenderStates states(sf::BlendNone);
    picture.setSmooth(!blocks);
    if (!blocks && enlarge.getNativeHandle() != 0)
    {
        enlarge.setUniform("prescale", sf::Glsl::Vec2(whole));
        states.shader = &enlarge;
    }
    target.draw(sprite, states);
}
