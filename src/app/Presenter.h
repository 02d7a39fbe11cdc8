// Shows the pictures of the attempts in the window.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

#include <functional>
#include <memory>

class PictureEnlarger;
namespace Qorv
{
class HookedRenderWindow;
} // namespace Qorv

/// Shows each picture straight in the window, or, with an enlarger (for a
/// rasteriser on the CPU), draws it at 640 x 400 offscreen and enlarges it
/// into the window only when the next picture's rows are gathered and its
/// drawing is about to begin, or, if it is filled by then, as the next
/// picture's work begins: the rasteriser's threads fill one picture while
/// this thread builds the next. Keeps the last picture shown as a still on request.
class Presenter
{
public:
    /// Shows in `window`, through `enlarger` when given (its program `enlarge`);
    /// the swaps are timed on `clock`.
    Presenter(Qorv::HookedRenderWindow& window, std::unique_ptr<PictureEnlarger> enlarger, sf::Shader& enlarge,
              const sf::Clock& clock);
    ~Presenter();

    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    /// Where the next picture is drawn: the offscreen picture, or the window
    /// (its bars cleared in full screen).
    sf::RenderTarget& canvas();
    /// To run between a picture's work on the CPU and its drawing: shows the
    /// picture before it, if it is still waiting.
    const std::function<void()>& beforeDrawing() const { return m_beforeDrawing; }
    /// The picture drawn on the canvas is whole: shown now, or, enlarged, once the
    /// next begins; `keepStill` shows it now and keeps it as the still.
    void drawn(bool keepStill);
    /// Waits until the picture drawn on the canvas is filled.
    void finishFilling();
    /// Shows the enlarged picture still waiting, if there is one (before the
    /// window changes, or when nothing follows).
    void showWaiting();
    /// Where an enlarged picture waits to be shown and is already filled, puts
    /// it in the window now, and showing it later takes the swap alone: run
    /// before the next picture's work on the CPU, its resolve and enlargement
    /// then no longer stand between that work and the swap. True when the
    /// picture waiting is in the window.
    bool putInIfFilled();

    /// Lets the still go: kept only while the pause shows it, where a
    /// full-screen still is a window's worth of memory.
    void releaseStill();

    /// The time spent in the window's swaps since the last call, and starts counting again.
    sf::Time takeSwapTime();

    sf::Texture still;   ///< the last picture kept: what the window showed
    sf::IntRect picture; ///< the still's part of the window
    sf::Time swapEnded;  ///< when the last swap returned: a refresh, where swaps wait for one

private:
    void showLast(bool keepStill);
    void show(bool keepStill);

    Qorv::HookedRenderWindow& m_window;
    const sf::Clock& m_clock;
    std::unique_ptr<PictureEnlarger> m_enlarger; // null: drawn straight in the window
    sf::Shader& m_enlarge;
    bool m_unshown = false; // an enlarged picture waits to be shown
    bool m_ready = false;   // the picture waiting is already in the window's back buffer
    sf::IntRect m_readyArea;  // the window's picture area when it was put in
    sf::Vector2u m_readySize; // the window's size then
    std::function<void()> m_beforeDrawing;
    sf::Time m_swapTime; // in the swaps since takeSwapTime
};
