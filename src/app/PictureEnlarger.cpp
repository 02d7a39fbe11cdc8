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
    return sf::Vector2f(std::max(1.f, std::floor(scale.x)), std::max(1.f, std::floor(scale.y)));
}

void PictureEnlarger::startFilling()
{
    if (picture.setActive(true))
        glFlush();
}

bool PictureEnlarger::resolveInto(sf::RenderTarget& target, const sf::IntRect& area)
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
    if (!picture.setActive(true))
        return false;
    glGetIntegerv(FramebufferBinding, &source);
    bind(ReadFramebuffer, static_cast<GLuint>(source));
    bind(DrawFramebuffer, static_cast<GLuint>(destination));
    // OpenGL counts rows from the bottom, the view's area from the top; both
    // pictures lie the same way up in their framebuffers.
    const GLint left = area.left;
    const GLint bottom = static_cast<GLint>(target.getSize().y) - (area.top + area.height);
    blit(0, 0, DrawingSpace::Width, DrawingSpace::Height, left, bottom, left + DrawingSpace::Width,
         bottom + DrawingSpace::Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Back to the target's own framebuffer, and the library's note of which
    // target is drawn to with it.
    return target.setActive(true);
}

void PictureEnlarger::present(sf::RenderTarget& target, sf::Shader& enlarge)
{
    const sf::IntRect area = target.getViewport(target.getView());
    if (area.width == DrawingSpace::Width && area.height == DrawingSpace::Height && resolveInto(target, area))
        return;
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
