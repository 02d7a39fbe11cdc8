// Writes a replay of the game from a short script of steps, for the
// end-to-end checks that need the game to walk, turn or change realms at
// known steps: the game's own recorder records the steps as the game plays
// them headless, so the file fits this build whatever its resources.
//
// Usage: velmora-script-replay <file>  (the script on the standard input)
// Each line of the script: a number of steps, then the actions held through
// them by their names in settings.ini (forward, backward, left, right, thrust,
// darkness, shadow, chaos), none for standing; "#" starts a comment. When the
// hero dies the next attempt begins and the script goes on in it. A line it
// cannot read costs one line on the error stream, exit code 2 and no file.
// Prints "<file>: N steps, A attempts (D deaths)". Needs an X display (the
// shaders are compiled).
#include "app/ActionTable.h"
#include "app/Attempt.h"
#include "app/ReplayRecorder.h"
#include "app/RunAssets.h"
#include "app/StepClock.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Steps in a row with the same action bits.
struct Stretch
{
    long steps;
    std::uint32_t actions;
};

/// The held action called `name` in settings.ini, or 0.
std::uint32_t heldAction(const std::string& name)
{
    const Control control = ActionTable::bySettingsName(name.c_str(), name.size());
    if (control == Control::Count || ActionTable::row(control).trigger != Trigger::Held)
        return 0;
    return ActionTable::row(control).bit;
}

/// The script's stretches, or false with what is wrong said on `errors`.
bool readScript(std::istream& in, std::vector<Stretch>& script, std::ostream& errors)
{
    constexpr long MostSteps = 60l * 60 * 60; // an hour: more is no check's game
    long total = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        if (!(words >> word))
            continue;
        char* end = nullptr;
        const long steps = std::strtol(word.c_str(), &end, 10);
        if (*end != '\0' || steps < 1 || steps > MostSteps - total)
        {
            errors << "velmora-script-replay: line " << number << ": \"" << word
                   << "\" is not a number of steps from 1 (an hour's at most in all)\n";
            return false;
        }
        total += steps;
        Stretch stretch{steps, 0};
        while (words >> word)
        {
            const std::uint32_t bit = heldAction(word);
            if (!bit && word != "none")
            {
                errors << "velmora-script-replay: line " << number << ": \"" << word << "\" is no held action\n";
                return false;
            }
            stretch.actions |= bit;
        }
        script.push_back(stretch);
    }
    if (script.empty())
    {
        errors << "velmora-script-replay: the script holds no steps\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: velmora-script-replay <file> <script\n";
        return 2;
    }
    std::vector<Stretch> script;
    if (!readScript(std::cin, script, std::cerr))
        return 2;

    RunAssets run;
    long steps = 0;
    int attempts = 1;
    int deaths = 0;
    std::ostringstream problems;
    {
        ReplayRecorder recorder({argv[1]}, problems);
        recorder.beginAttempt(attempts);
        std::unique_ptr<Attempt> attempt = run.startAttempt(attempts, Submission::Exact);
        long step = 0; // of the attempt
        for (const Stretch& stretch : script)
            for (long s = 0; s < stretch.steps; ++s, ++steps)
            {
                if (attempt->dead())
                {
                    recorder.endAttempt(*attempt, true);
                    ++deaths;
                    recorder.beginAttempt(++attempts);
                    attempt = run.startAttempt(attempts, Submission::Exact);
                    step = 0;
                }
                attempt->runFrame(stretch.actions, StepClock::stepTime(++step));
                recorder.stepped(stretch.actions, *attempt);
            }
        recorder.endAttempt(*attempt, attempt->dead());
    }
    if (!problems.str().empty())
    {
        std::cerr << problems.str();
        return 1;
    }
    std::cout << argv[1] << ": " << steps << " steps, " << attempts << " attempts (" << deaths << " deaths)\n";
    return 0;
}
