// One life of the hero: its objects and the step that runs them.
#pragma once

#include "app/Hud.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
#include "world/ViewBuilder.h"
#include "world/ViewState.h"
#include "world/World.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/System/Time.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ResourceCache;
class TextCache;

/// The objects of one attempt, created in the game's order and destroyed in
/// reverse. A step is driven with chosen action bits and a chosen time stamp,
/// so tests run attempts without the window or the OS clock. A step flows one
/// way: control, then everything else that changes the game, each part handing
/// back what it wants heard; drawing only reads what the steps left.
class Attempt
{
public:
    /// Attempt start: hero, effects, overlay, creatures with the Beast, world;
    /// the hero's sprites placed, the opening text shown.
    Attempt(ResourceCache& resources, TextCache& texts, sf::Shader& terrain, sf::Shader& sky, int attemptCount,
            Submission submission);
    ~Attempt();

    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    /// The hero's deeds for this step's action bits (steering, walking, realms,
    /// attacks, the pin); returns what they want heard, in the order they happened.
    SoundEvents control(std::uint32_t actions);
    /// The rest of the step at the time stamp `now`: the story, the overlay's
    /// countdowns and slide, the effects, the shots, the creatures, the hero's
    /// animations, the Chaos drain, the world's own step and the spawn scan;
    /// returns what it wants heard.
    SoundEvents advance(sf::Time now);
    /// control, then advance: one whole step apart from input and display;
    /// returns what both want heard.
    SoundEvents runFrame(std::uint32_t actions, sf::Time now);
    /// Draws the view and the overlay of the attempt into `target`, as it stands
    /// or, for `between` under 1, that fraction of the way from the step before
    /// the last to the last; `beforeDrawing`, when given, runs between the
    /// picture's work on the CPU and its drawing. Changes nothing in the game.
    void draw(sf::RenderTarget& target, const std::function<void()>& beforeDrawing = {}, float between = 1.f);
    /// True when a realm life has run out.
    bool dead() const;

    static constexpr float LowLife = 0.25f;  ///< below this in any realm the warning beats
    static constexpr int LowLifeBeatMs = 1500; ///< time between two beats of the warning

    sf::Shader& terrain;                 ///< draws the ground rows and the walls
    sf::Shader& sky;                     ///< draws the sky with its sun
    int attemptCount;                    ///< number of this attempt in the run (1 for the first)
    Submission submission;               ///< how the view is sent to OpenGL
    std::shared_ptr<Qorv::Hero> hero;    ///< shared with the overlay and the world
    std::unique_ptr<Qorv::ParticleMgr> particles; ///< the attempt's effects
    std::unique_ptr<Hud> hud;            ///< the overlay
    std::unique_ptr<Qorv::EnemyMgr> enemies; ///< the creatures
    std::unique_ptr<World> world;        ///< the level
    ViewBuilder view;                    ///< the picture of the attempt, built from it read-only
    int storyStep;                       ///< next tutorial text
    int linesHeard;                      ///< the overlay's new lines already heard
    bool begun;                          ///< the first step has been taken
    bool deathHeard;                     ///< the hero's death has been heard
    std::optional<sf::Time> lowLifeBeat; ///< the latest beat of the warning while life is low
    ViewState earlier;                   ///< what the view read after the step before the last
    ViewState later;                     ///< what the view read after the last step

private:
    void listenForState(sf::Time now);
    SoundEvents handOutSounds();
    ViewState viewState() const;
};
