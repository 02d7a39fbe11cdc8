// A run's long-lived objects for tests: caches and the two shader programs.
#pragma once

#include "app/Attempt.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <cstdlib>
#include <memory>
#include <string>

/// What the entry creates at start-up, for driving attempts from tests.
struct TestGame
{
    TestGame()
    {
        const std::string vertex = texts.getText(111);
        (void)terrain.loadFromMemory(vertex, texts.getText(112));
        (void)sky.loadFromMemory(vertex, texts.getText(120));
        for (sf::Shader* program : {&terrain, &sky})
        {
            program->setUniform("texture", sf::Shader::CurrentTexture);
            program->setUniform("resolution", sf::Glsl::Vec2(640.f, 480.f));
        }
    }

    /// One set for a whole test program, made on first use and never destroyed,
    /// as the game makes them once per run.
    static TestGame& shared()
    {
        static TestGame* const game = new TestGame;
        return *game;
    }

    /// Number of `enemies`' creatures of `type`.
    static int countCreatures(const Qorv::EnemyMgr& enemies, int type)
    {
        int count = 0;
        for (const auto& entry : enemies.creatures)
            count += entry.second->type == type ? 1 : 0;
        return count;
    }

    /// A fresh attempt, as the entry starts it.
    std::unique_ptr<Attempt> startAttempt(int attemptCount = 1, Submission submission = Submission::Exact)
    {
        return std::make_unique<Attempt>(resources, texts, terrain, sky, attemptCount, submission);
    }

    /// Saves `target` as a PNG when VELMORA_SHOTS names a folder (for looking at).
    static void keepShot(const sf::RenderTexture& target, const std::string& name)
    {
        if (const char* dir = std::getenv("VELMORA_SHOTS"))
            target.getTexture().copyToImage().saveToFile(std::string(dir) + "/" + name + ".png");
    }

    ResourceCache resources;
    TextCache texts;
    sf::Shader terrain;
    sf::Shader sky;
};
