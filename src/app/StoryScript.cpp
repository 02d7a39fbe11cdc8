/*
 * Chooses which story text the Hud shows and when. The progress, storyStep, belongs to the caller;
 * step reads it and moves it on by one with each text shown.
 */
#include "app/StoryScript.h"

#include "app/Hud.h"

const char* const StoryScript::firstOpening = "Come closer...";
const char* const StoryScript::revivalOpening =
    "Hmmm...\nThe spawn of darkness got you?\nPlease continue.\nI will revive you as part of our deal!";
const char* const StoryScript::tutorial[6] = {
    "The tusk you've been gifted, will allow you travel\nbetween realms: Darkness, Shadow & Chaos.",
    "Darkness\nThe reality you know.\nPiercing fiends with my tusk wil banish\nthem from all known realms.",
    "Shadow\nYour weapons are of no use here,\nbut the shadow realm sometimes offers an\nalternate route when things "
    "seem impossible.",
    "Chaos.\nYou can't stay long in the realm of chaos,\nit will kill you. But it opens up a path of stronger magic "
    "abilities.\nUse them wiseley",
    "The triangle imprinted on you will\nshow you your life span in all realms.\n",
    "Now for instance might be a good time\nto visit the shadow realm to\nfind your way out of this fleeting "
    "sanctuary.",
};
// A text due to stay longer than 5000 ms is normally replaced by the next one first; a new touch
// of the Beast delays that.
const int StoryScript::tutorialDisplayMs[6] = {5000, 5000, 7000, 8000, 5000, 7000};

void StoryScript::showOpening(int attemptCount, Hud& hud)
{
    hud.setText(attemptCount < 2 ? firstOpening : revivalOpening, 5000);
}

void StoryScript::step(sf::Time now, int attemptCount, int& storyStep,
                       const std::optional<sf::Time>& beastContactTime, Hud& hud)
{
    // Six steps shown means the tutorial is over, and the test also keeps storyStep inside both
    // arrays.
    if (attemptCount >= 2 || storyStep >= 6 || !beastContactTime)
        return;
    const int elapsed = (now - *beastContactTime).asMilliseconds();
    // Counted from the touch, text 0 comes after 0 ms, text 1 after 5000 and text 5 after 25000.
    if (elapsed > storyStep * 5000)
    {
        hud.setText(tutorial[storyStep], tutorialDisplayMs[storyStep]);
        storyStep += 1;
    }
}
