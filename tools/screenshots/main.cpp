// Makes the game's screenshots for its documents: the autopilot plays the
// first attempt headless, step by step as the game runs it, and at a fixed
// step the picture is drawn as the game draws it, at the size of its window
// (640 x 400: small files, and each pixel sharp wherever they are shown at
// that size). The same build gives the same pictures.
//
// Usage: velmora-screenshots <folder> [step...]
// Without steps it writes screenshot-play.png, screenshot-pause.png and
// screenshot-title.png; with steps, play-<step>.png for each, to choose from.
// Needs an X display (tools/with-display.sh gives a private one).
#include "app/Attempt.h"
#include "app/PausePanel.h"
#include "app/RunAssets.h"
#include "app/StepClock.h"
#include "app/TitleScreen.h"
#include "autopilot/Autopilot.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{

/// The step of the autopilot's game the play screenshot shows: the hero's
/// thrust in Chaos, its orb flying at the brood spider and its spiderlings.
constexpr long PlayStep = 7098;

/// Saves what `target` holds.
bool save(sf::RenderTexture& target, const std::string& path)
{
    target.display();
    if (!target.getTexture().copyToImage().saveToFile(path))
    {
        std::cerr << "velmora-screenshots: cannot write " << path << "\n";
        return false;
    }
    std::cout << path << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: velmora-screenshots <folder> [step...]\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::vector<long> steps;
    for (int k = 2; k < argc; ++k)
    {
        char* end = nullptr;
        const long step = std::strtol(argv[k], &end, 10);
        if (end == argv[k] || *end != '\0' || step < 1)
        {
            std::cerr << "velmora-screenshots: \"" << argv[k] << "\" is not a step number\n";
            return 2;
        }
        steps.push_back(step);
    }
    const bool chosen = steps.empty();
    if (chosen)
        steps.push_back(PlayStep);
    std::sort(steps.begin(), steps.end());

    RunAssets run;
    sf::RenderTexture target;
    if (!target.create(DrawingSpace::Width, DrawingSpace::Height))
        return 1;
    if (chosen)
    {
        TitleScreen::drawPicture(target, run, Bindings());
        if (!save(target, folder + "screenshot-title.png"))
            return 1;
    }

    auto attempt = run.startAttempt(1, Submission::Exact);
    Autopilot pilot;
    long step = 0;
    for (const long shown : steps)
    {
        while (step < shown)
        {
            ++step;
            attempt->runFrame(pilot.decide(*attempt), StepClock::stepTime(step));
        }
        target.clear(sf::Color::Black);
        attempt->draw(target);
        if (!chosen)
        {
            if (!save(target, folder + "play-" + std::to_string(shown) + ".png"))
                return 1;
            continue;
        }
        if (!save(target, folder + "screenshot-play.png"))
            return 1;
        const PausePanel panel(0);
        panel.draw(target, run.resources, run.texts, AudioLevels(), Bindings());
        if (!save(target, folder + "screenshot-pause.png"))
            return 1;
    }
    return 0;
}
