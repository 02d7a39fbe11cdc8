#include "app/PictureEnlarger.h"

#include "world/DrawingSpace.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cmath>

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

void PictureEnlarger::startFilling()
{
    if (picture.setActive(true))
        glFlush();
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

bool PictureEnlarger::enlargeOnCpu(sf::RenderTarget& target, const sf::IntRect& area)
{
    const sf::Vector2u small = picture.getSize();
    const sf::Vector2u large(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    // The whole window is copied, its bars with it: a clear of the window
    // before the copy would be waited for.
    const sf::Vector2u whole = target.getSize();
    if (!m_enlargedMade || m_enlarged.getSize() != whole || m_area != area)
    {
        m_enlargedMade = m_enlarged.create(whole.x, whole.y);
        if (!m_enlargedMade || !m_enlarged.setActive(true))
            return false;
        // Stored in the window's order of channels, the enlarged picture is
        // blitted into the window as a copy of memory.
        const KeepTexture kept;
        glBindTexture(GL_TEXTURE_2D, m_enlarged.getTexture().getNativeHandle());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(whole.x), static_cast<GLsizei>(whole.y), 0, Bgra,
                     GL_UNSIGNED_BYTE, nullptr);
        m_large.resize(static_cast<std::size_t>(whole.x) * whole.y * 4);
        for (std::size_t k = 0; k < m_large.size(); k += 4)
        {
            m_large[k] = m_large[k + 1] = m_large[k + 2] = 0;
            m_large[k + 3] = 255;
        }
        m_area = area;
    }
    picture.display();
    if (!picture.setActive(true))
        return false;
    m_small.resize(static_cast<std::size_t>(small.x) * small.y * 4);
    {
        const KeepTexture kept;
        glBindTexture(GL_TEXTURE_2D, picture.getTexture().getNativeHandle());
        glGetTexImage(GL_TEXTURE_2D, 0, Bgra, GL_UNSIGNED_BYTE, m_small.data());
    }
    // Rows top first, as the window holds them.
    const std::size_t rowBytes = static_cast<std::size_t>(whole.x) * 4;
    std::uint8_t* corner = m_large.data() + static_cast<std::size_t>(area.top) * rowBytes + area.left * 4u;
    m_cpu.enlarge(m_small.data(), small, corner, large, rowBytes, true);
    if (!m_enlarged.setActive(true))
        return false;
    {
        const KeepTexture kept;
        glBindTexture(GL_TEXTURE_2D, m_enlarged.getTexture().getNativeHandle());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(whole.x), static_cast<GLsizei>(whole.y), Bgra,
                        GL_UNSIGNED_BYTE, m_large.data());
    }
    return blitInto(m_enlarged, whole, target, sf::IntRect(0, 0, static_cast<int>(whole.x), static_cast<int>(whole.y)),
                    true);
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
