/*
 * Makes attempts on the shared caches and shaders; their palette pointer needs RunAssets to
 * outlive them.
 */
#include "app/RunAssets.h"

std::unique_ptr<Attempt> RunAssets::startAttempt(int attemptCount, Submission submission)
{
    auto attempt = std::make_unique<Attempt>(resources, texts, shaders.terrain, shaders.sky, attemptCount, submission);
    attempt->view.palette.program = &shaders.palette;
    return attempt;
}
