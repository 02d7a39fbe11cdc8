// What lives for the whole run: the caches and the shader programs every
// attempt draws with. The game, the tests, the soak and the benchmarks all make
// them here.
#pragma once

#include "app/Attempt.h"
#include "app/GameShaders.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include <memory>

/// The run's caches and shader programs, made once (the programs need an
/// OpenGL context) and shared by every attempt.
class RunAssets
{
public:
    RunAssets() = default;
    RunAssets(const RunAssets&) = delete;
    RunAssets& operator=(const RunAssets&) = delete;

    /// A fresh attempt on these caches and programs, number `attemptCount` of the run.
    std::unique_ptr<Attempt> startAttempt(int attemptCount, Submission submission);

    ResourceCache resources;    ///< pictures, decoded once
    TextCache texts;            ///< level, shader sources and other texts
    GameShaders shaders{texts}; ///< made after the texts they are compiled from
};
