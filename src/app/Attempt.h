// One life of the hero: its objects and the frame that runs them.
#pragma once

#include "app/Hud.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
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
/// reverse. A frame is driven with chosen action bits and a chosen time stamp,
/// so tests run attempts without the window or the OS clock.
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

    /// Frame step 2: the control step with this frame's action bits.
    void control(std::uint32_t actions);
    /// Frame steps 4 to 13 with the frame's time stamp. With a target, the view
    /// and the overlay are drawn into it (`beforeDrawing`, when given, first runs
    /// between the frame's work on the CPU and its drawing); without one, the
    /// view is only built.
    void advance(sf::Time now, sf::RenderTarget* target, const std::function<void()>& beforeDrawing = {});
    /// control, then advance: one whole frame apart from input and display.
    void runFrame(std::uint32_t actions, sf::Time now, sf::RenderTarget* target);
    /// Frame step 15: true when a realm life has run out.
    bool dead() const;
    /// What this step (control, then advance) wants heard, in the order it happened;
    /// the run plays it after the step.
    const SoundEvents& sounds() const { return world->sounds; }

    static constexpr float LowLife = 0.25f;  ///< below this in any realm the warning beats
    static constexpr int LowLifeBeatMs = 1500; ///< time between two beats of the warning

    sf::Shader& terrain;                 ///< shader program A
    sf::Shader& sky;                     ///< shader program B
    int attemptCount;                    ///< number of this attempt in the run (1 for the first)
    Submission submission;               ///< how the view is sent to OpenGL
    std::shared_ptr<Qorv::Hero> hero;    ///< shared with the overlay and the world
    std::unique_ptr<Qorv::ParticleMgr> particles; ///< the attempt's effects
    std::unique_ptr<Hud> hud;            ///< the overlay
    std::unique_ptr<Qorv::EnemyMgr> enemies; ///< the creatures
    std::unique_ptr<World> world;        ///< the level
    float heading;                       ///< steering angle, radians
    int storyStep;                       ///< next tutorial text
    int linesHeard;                      ///< the overlay's new lines already heard
    bool begun;                          ///< the first step has been taken
    bool deathHeard;                     ///< the hero's death has been heard
    std::optional<sf::Time> lowLifeBeat; ///< the latest beat of the warning while life is low

private:
    void listenForState(sf::Time now);
};
