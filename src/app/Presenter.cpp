#include "app/Presenter.h"

#include "app/HookedRenderWindow.h"
#include "app/PictureEnlarger.h"

#include <SFML/OpenGL.hpp>

Presenter::Presenter(Qorv::HookedRenderWindow& window, std::unique_ptr<PictureEnlarger> enlarger, sf::Shader& enlarge,
                     const sf::Clock& clock)
    : m_window(window), m_clock(clock), m_enlarger(std::move(enlarger)), m_enlarge(enlarge), m_beforeDrawing([this] { showLast(false); })
{
}

Presenter::~Presenter() = default;

sf::RenderTarget& Presenter::canvas()
{
    if (m_enlarger)
        return m_enlarger->begin();
    if (m_window.keepShape)
        m_window.clear(sf::Color(0, 0, 0, 255));
    return m_window;
}

void Presenter::drawn(bool keepStill)
{
    if (!m_enlarger)
    {
        show(keepStill);
        return;
    }
    m_enlarger->startFilling();
    m_unshown = true;
    m_ready = false;
    if (keepStill)
        showLast(true);
}

void Presenter::finishFilling()
{
    // The offscreen picture is filled in a context of its own.
    if (m_enlarger ? m_enlarger->picture.setActive(true) : m_window.setActive(true))
        glFinish();
}

void Presenter::showWaiting()
{
    showLast(false);
}

bool Presenter::putInIfFilled()
{
    // Filled, the picture is resolved without this thread waiting on it.
    if (!m_unshown || m_ready || !m_enlarger->filled())
        return m_unshown && m_ready;
    m_enlarger->present(m_window, m_enlarge);
    m_ready = true;
    m_readyArea = m_window.getViewport(m_window.getView());
    m_readySize = m_window.getSize();
    return true;
}

void Presenter::showLast(bool keepStill)
{
    if (!m_unshown)
        return;
    m_unshown = false;
    // A window resized or switched since has the picture put in anew: its
    // samples stay until the next picture's drawing begins.
    if (!m_ready || m_readyArea != m_window.getViewport(m_window.getView()) || m_readySize != m_window.getSize())
        m_enlarger->present(m_window, m_enlarge);
    m_ready = false;
    show(keepStill);
}

// The still is what the window shows, enlarged or not: read before it is shown.
void Presenter::show(bool keepStill)
{
    if (keepStill)
    {
        picture = m_window.getViewport(m_window.getView());
        if (still.getSize() != m_window.getSize())
            (void)still.create(m_window.getSize().x, m_window.getSize().y);
        still.update(m_window);
    }
    const sf::Time start = m_clock.getElapsedTime();
    m_window.display();
    swapEnded = m_clock.getElapsedTime();
    m_swapTime += swapEnded - start;
}

void Presenter::releaseStill()
{
    still = sf::Texture();
}

sf::Time Presenter::takeSwapTime()
{
    const sf::Time took = m_swapTime;
    m_swapTime = sf::Time::Zero;
    return took;
}
