// A run's long-lived objects for tests: caches and the two shader programs.
#pragma once

#include "app/Attempt.h"
#include "app/RunAssets.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdlib>
#include <memory>
#include <string>

/// What the game creates at start-up, for driving attempts from tests.
struct TestGame : RunAssets
{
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

    /// A fresh attempt, as the game starts it; the first, sent exactly, unless told otherwise.
    std::unique_ptr<Attempt> startAttempt(int attemptCount = 1, Submission submission = Submission::Exact)
    {
        return RunAssets::startAttempt(attemptCount, submission);
    }

    /// Saves `target` as a PNG when VELMORA_SHOTS names a folder (for looking at).
    static void keepShot(const sf::RenderTexture& target, const std::string& name)
    {
        if (const char* dir = std::getenv("VELMORA_SHOTS"))
            target.getTexture().copyToImage().saveToFile(std::string(dir) + "/" + name + ".png");
    }
};
