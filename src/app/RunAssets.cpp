/*
 * Starts each attempt on the run's one set of caches and shaders.
 */
#include "app/RunAssets.h"

std::unique_ptr<Attempt> RunAssets::startAttempt(int attemptCount, Submission submission)
{
    return std::make_unique<Attempt>(resources, texts, shaders.terrain, shaders.sky, attemptCount, submission);
}
