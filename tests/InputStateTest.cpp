/*
 * Feeds InputState made-up devices and checks what an update() reports. Held keys, axes, buttons
 * and queued events live in globals that the fake device functions read; a test fills them, calls
 * update() and looks at the action bits and at the flags for pause, mute, screen switch, focus and
 * pad. Tests of a single step use the fixture's update(), which builds a new InputState per call,
 * while tests of what passes from one step to the next keep one object. The later tests add
 * rebinding, the capture of a new binding and keys that are read once per update.
 */
#include "app/InputState.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace
{

const unsigned PauseButton = static_cast<unsigned>(ActionTable::row(Control::Pause).button);

// The fake devices behind the input seam.
std::set<int> heldKeys;
// An axis left out of the map is at rest. The fakes for axes and buttons do not look at the
// joystick's number: what is set here holds for whichever pad is asked.
std::map<int, float> axes;
std::set<unsigned> heldButtons;
std::deque<sf::Event> pending;
std::set<unsigned> connected;

bool fakeKey(sf::Keyboard::Key key)
{
    return heldKeys.count(key) > 0;
}
float fakeAxis(unsigned, sf::Joystick::Axis axis)
{
    const auto found = axes.find(axis);
    return found == axes.end() ? 0.f : found->second;
}
bool fakeButton(unsigned, unsigned button)
{
    return heldButtons.count(button) > 0;
}
bool fakeConnected(unsigned joystick)
{
    return connected.count(joystick) > 0;
}
bool fakePoll(sf::Window*, sf::Event& event)
{
    // An empty queue ends the update's polling and leaves `event` alone. The window is not used,
    // which is why the tests can pass nullptr for it.
    if (pending.empty())
        return false;
    event = pending.front();
    pending.pop_front();
    return true;
}

InputDevices fakeDevices()
{
    // The five functions go in by position. readKeysAnew is not among them and keeps its default;
    // devicesReadingOnce() sets it.
    return InputDevices{fakeKey, fakeAxis, fakeButton, fakePoll, fakeConnected};
}

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    // An sf::Event is a union: `type` says which member may be read, so the makers here fill just
    // the member that goes with the type, and plainEvent() leaves that to its caller.
    sf::Event e;
    e.type = type;
    e.key = sf::Event::KeyEvent{key, false, false, false, false};
    return e;
}

sf::Event buttonEvent(sf::Event::EventType type, unsigned joystick, unsigned button)
{
    sf::Event e;
    e.type = type;
    e.joystickButton = sf::Event::JoystickButtonEvent{joystick, button};
    return e;
}

sf::Event buttonReleased(unsigned joystick, unsigned button)
{
    return buttonEvent(sf::Event::JoystickButtonReleased, joystick, button);
}

sf::Event plainEvent(sf::Event::EventType type)
{
    sf::Event e;
    e.type = type;
    return e;
}

sf::Event plugEvent(sf::Event::EventType type, unsigned joystick)
{
    sf::Event e;
    e.type = type;
    e.joystickConnect = sf::Event::JoystickConnectEvent{joystick};
    return e;
}

class InputStateTest : public ::testing::Test
{
protected:
    // The devices are shared by the tests in this program, so keys or events left by one would
    // reach the next.
    void SetUp() override
    {
        heldKeys.clear();
        axes.clear();
        heldButtons.clear();
        pending.clear();
        connected.clear();
    }

    std::uint32_t update(int joystick)
    {
        // A new object per call: no focus, held key or earlier release is remembered from the call
        // before. A joystick of -1 stands for none.
        InputState input(nullptr, joystick, fakeDevices());
        input.update();
        return input.actions;
    }
};

TEST_F(InputStateTest, HeldKeysAreLevels)
{
    // Z gives nothing while held because the pin answers to its release, as LastMatchingEventWins
    // shows.
    const std::pair<sf::Keyboard::Key, std::uint32_t> cases[] = {
        {sf::Keyboard::A, ActTurnLeft},     {sf::Keyboard::Left, ActTurnLeft},   {sf::Keyboard::D, ActTurnRight},
        {sf::Keyboard::Right, ActTurnRight}, {sf::Keyboard::W, ActForward},      {sf::Keyboard::Up, ActForward},
        {sf::Keyboard::S, ActBackward},     {sf::Keyboard::Down, ActBackward},   {sf::Keyboard::Space, ActAttack},
        {sf::Keyboard::F, ActChaos},        {sf::Keyboard::C, ActDarkness},      {sf::Keyboard::G, ActShadow},
        {sf::Keyboard::Z, 0u},              {sf::Keyboard::Q, 0u},
    };
    for (const auto& [key, bit] : cases)
    {
        SCOPED_TRACE(key);
        heldKeys = {key};
        EXPECT_EQ(update(-1), bit);
        EXPECT_EQ(update(-1), bit); // every frame while held
    }
    heldKeys = {sf::Keyboard::A, sf::Keyboard::D};
    EXPECT_EQ(update(-1), ActTurnLeft | ActTurnRight);
}

struct StickCase
{
    // The first three values are added into one turn and the next three into one move, and each
    // sum is held against 20.
    float povX, x, u, povY, y, v;
    std::uint32_t expected;
};

TEST_F(InputStateTest, JoystickSumsWithStrictThresholds)
{
    // 20 is still rest and 20.5 is a turn. None of -10, -5 and -6 passes 20 by itself, but their
    // sum of -21 turns left. Sticks pushed against each other, -100 and 100, add up to 0 and do
    // nothing.
    const StickCase cases[] = {
        {0, 20, 0, 0, 0, 0, 0},
        {0, 20.5f, 0, 0, 0, 0, ActTurnRight},
        {0, -20, 0, 0, 0, 0, 0},
        {-10, -5, -6, 0, 0, 0, ActTurnLeft},
        {0, 0, 0, 0, -100, 100, 0},   // left stick up, right stick down
        {0, 0, 0, 0, -21, 0, ActForward}, // up gives negative Y
        {0, 0, 0, 0, 0, 20, 0},
        {0, 0, 0, 0, 0, 20.5f, ActBackward},
    };
    for (const StickCase& c : cases)
    {
        axes = {{sf::Joystick::PovX, c.povX}, {sf::Joystick::X, c.x}, {sf::Joystick::U, c.u},
                {sf::Joystick::PovY, c.povY}, {sf::Joystick::Y, c.y}, {sf::Joystick::V, c.v}};
        EXPECT_EQ(update(0), c.expected) << c.x << " " << c.y << " " << c.v;
        EXPECT_EQ(update(-1), 0u) << "no joystick chosen at start-up";
    }
}

TEST_F(InputStateTest, JoystickButtons)
{
    const std::pair<unsigned, std::uint32_t> cases[] = {
        {0, ActAttack}, {1, ActDarkness}, {2, ActChaos}, {3, ActShadow}, {4, 0u}, {6, 0u}};
    for (const auto& [button, bit] : cases)
    {
        heldButtons = {button};
        EXPECT_EQ(update(0), bit) << button;
    }
}

TEST_F(InputStateTest, LastMatchingEventWins)
{
    pending = {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Z)};
    EXPECT_EQ(update(-1), ActTogglePin);
    // The later release replaces the earlier one: the result is ActKeyE alone, not both bits.
    pending = {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Z), keyEvent(sf::Event::KeyReleased, sf::Keyboard::E)};
    EXPECT_EQ(update(-1), ActKeyE);
    pending = {keyEvent(sf::Event::KeyReleased, sf::Keyboard::L), keyEvent(sf::Event::KeyReleased, sf::Keyboard::Q)};
    EXPECT_EQ(update(-1), ActKeyL); // other events don't replace
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Z)};
    EXPECT_EQ(update(-1), 0u);
    // Button releases count from any joystick, even with none chosen at start-up.
    pending = {buttonReleased(3, 4)};
    EXPECT_EQ(update(-1), ActTogglePin);
    pending = {buttonReleased(1, 5)};
    EXPECT_EQ(update(-1), ActKeyE);
    // Event bits and held bits combine.
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape)};
    heldKeys = {sf::Keyboard::Space};
    EXPECT_EQ(update(-1), ActQuit | ActAttack);
}

} // namespace

namespace
{

TEST_F(InputStateTest, TapBetweenTwoStepsCountsOnceAndScreenKeysAreSeen)
{
    InputState input(nullptr, -1, fakeDevices());
    // Space pressed and let go again before the step: the step still attacks, once.
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space),
               keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space)};
    // Space is not in heldKeys, so the attack can come from the press event alone; the next update
    // finds neither and gives 0.
    input.update();
    EXPECT_EQ(input.actions, ActAttack);
    EXPECT_FALSE(input.screenToggle);
    input.update();
    EXPECT_EQ(input.actions, 0u);
    // A held key pressed in this update is not counted twice.
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::W)};
    heldKeys = {sf::Keyboard::W};
    input.update();
    EXPECT_EQ(input.actions, ActForward);
    // W has to be up, or the cases below would report ActForward where they expect 0.
    heldKeys.clear();

    sf::Event altEnter = keyEvent(sf::Event::KeyPressed, sf::Keyboard::Return);
    altEnter.key.alt = true;
    const std::pair<sf::Event, bool> toggles[] = {{keyEvent(sf::Event::KeyPressed, sf::Keyboard::F11), true},
                                                  {altEnter, true},
                                                  {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Return), false},
                                                  {keyEvent(sf::Event::KeyReleased, sf::Keyboard::F11), false}};
    for (const auto& t : toggles)
    {
        // The two Enter cases differ in the event's Alt flag alone. The second update has an empty
        // queue and shows that the switch is told for one update.
        pending = {t.first};
        input.update();
        EXPECT_EQ(input.screenToggle, t.second) << t.first.key.code;
        EXPECT_EQ(input.actions, 0u) << t.first.key.code;
        input.update();
        EXPECT_FALSE(input.screenToggle);
    }

    // M switches the sound at its press, once, and is no action of the game.
    const std::pair<sf::Event, bool> mutes[] = {{keyEvent(sf::Event::KeyPressed, sf::Keyboard::M), true},
                                                {keyEvent(sf::Event::KeyReleased, sf::Keyboard::M), false},
                                                {keyEvent(sf::Event::KeyPressed, sf::Keyboard::N), false}};
    for (const auto& m : mutes)
    {
        pending = {m.first};
        input.update();
        EXPECT_EQ(input.muteToggle, m.second) << m.first.key.code;
        EXPECT_EQ(input.actions, 0u) << m.first.key.code;
        input.update();
        EXPECT_FALSE(input.muteToggle);
    }
}

} // namespace

namespace
{

TEST_F(InputStateTest, TheTitleIsLeftByAnyKeyOrButtonLetGoButMuteTheScreenSwitchAndTheMouse)
{
    sf::Event altEnter = keyEvent(sf::Event::KeyPressed, sf::Keyboard::Return);
    altEnter.key.alt = true;
    const sf::Event f11 = keyEvent(sf::Event::KeyPressed, sf::Keyboard::F11);
    const auto up = [](sf::Keyboard::Key key) { return keyEvent(sf::Event::KeyReleased, key); };
    const auto down = [](sf::Keyboard::Key key) { return keyEvent(sf::Event::KeyPressed, key); };
    struct Case
    {
        const char* what;
        std::deque<sf::Event> events;
        bool leaves;
        bool clicks = false;    // ends the attract mode
        bool usesMouse = false; // keeps the title from being left alone
    };
    const auto mouse = [](sf::Event::EventType type) {
        sf::Event e = plainEvent(type);
        if (type == sf::Event::MouseMoved)
            e.mouseMove = sf::Event::MouseMoveEvent{100, 80};
        else
            e.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 100, 80};
        return e;
    };
    // Letting go is what leaves the title, but the release of a key that muted or switched the
    // screen does not count, in whichever order Alt and Enter come up. X pressed after F11 changes
    // that: X is still down at the end of that case, and the release of F11 itself leaves the
    // title. M pressed after F11 does not, so F11's release is still ignored.
    const Case cases[] = {
        {"a key let go", {down(sf::Keyboard::X), up(sf::Keyboard::X)}, true},
        {"Escape, like any key", {down(sf::Keyboard::Escape), up(sf::Keyboard::Escape)}, true},
        {"a key pressed only", {down(sf::Keyboard::X)}, false},
        {"a pad button let go", {buttonReleased(0, 3)}, true},
        {"M", {down(sf::Keyboard::M), up(sf::Keyboard::M)}, false},
        {"F11", {f11, up(sf::Keyboard::F11)}, false},
        {"Alt+Enter, Enter first", {altEnter, up(sf::Keyboard::Return), up(sf::Keyboard::LAlt)}, false},
        {"Alt+Enter, Alt first", {altEnter, up(sf::Keyboard::RAlt), up(sf::Keyboard::Return)}, false},
        {"another key after F11", {f11, down(sf::Keyboard::X), up(sf::Keyboard::F11)}, true},
        {"F11, then M, then F11 let go", {f11, down(sf::Keyboard::M), up(sf::Keyboard::F11)}, false},
        {"a key let go after F11", {f11, up(sf::Keyboard::F11), up(sf::Keyboard::X)}, true},
        {"a click", {mouse(sf::Event::MouseButtonPressed), mouse(sf::Event::MouseButtonReleased)}, false, true, true},
        {"a mouse button pressed only", {mouse(sf::Event::MouseButtonPressed)}, false, false, true},
        {"the pointer moved", {mouse(sf::Event::MouseMoved)}, false, false, true},
    };
    for (const Case& c : cases)
    {
        // A new object for each case, so a screen switch in one case cannot swallow a release in
        // the next.
        InputState input(nullptr, -1, fakeDevices());
        // Without this, Escape's press would set ActQuit, as the end of the test shows, and its
        // case could not expect 0 actions.
        input.escapeQuits = false;
        pending = c.events;
        input.update();
        EXPECT_EQ(input.released, c.leaves) << c.what;
        EXPECT_EQ(input.clicked, c.clicks) << c.what;
        EXPECT_EQ(input.mouseUsed, c.usesMouse) << c.what;
        EXPECT_EQ(input.actions, 0u) << c.what;
        input.update();
        EXPECT_FALSE(input.released || input.clicked || input.mouseUsed) << c.what << ", an update later";
    }
    InputState playing(nullptr, -1, fakeDevices());
    pending = {down(sf::Keyboard::Escape)};
    playing.update();
    EXPECT_EQ(playing.actions, ActQuit) << "in play Escape quits";
}

TEST_F(InputStateTest, OnlyTheFocusedWindowIsSteeredAndKeysHeldOnReturnWaitForAPress)
{
    InputState input(nullptr, 0, fakeDevices());
    // No GainedFocus event comes first: a new InputState takes its window as focused.
    heldKeys = {sf::Keyboard::W};
    heldButtons = {0};
    input.update();
    EXPECT_EQ(input.actions, ActForward | ActAttack);
    EXPECT_FALSE(input.pauseAsked());

    // Typed into another window: neither the keyboard nor the pad count.
    pending = {plainEvent(sf::Event::LostFocus)};
    input.update();
    EXPECT_TRUE(input.focusLost);
    EXPECT_TRUE(input.pauseAsked());
    EXPECT_EQ(input.actions, 0u);
    // D and the stick are added while the window is away. Both would turn right, and the steps
    // after the return tell them apart.
    heldKeys = {sf::Keyboard::W, sf::Keyboard::D};
    axes = {{sf::Joystick::X, 100.f}};
    input.update();
    EXPECT_FALSE(input.focusLost) << "said once";
    EXPECT_EQ(input.actions, 0u);

    // Back: the pad counts at once, the keys held since elsewhere only once pressed again.
    pending = {plainEvent(sf::Event::GainedFocus)};
    // The turn right comes from the stick at 100, since D is still waiting, as W is. Button 0
    // gives the attack.
    input.update();
    EXPECT_EQ(input.actions, ActAttack | ActTurnRight);
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::W)};
    input.update();
    EXPECT_EQ(input.actions, ActAttack | ActTurnRight | ActForward);
    // D let go and held again counts too; a new key counts at once.
    heldKeys = {sf::Keyboard::W};
    input.update();
    heldKeys = {sf::Keyboard::W, sf::Keyboard::D, sf::Keyboard::S};
    axes.clear();
    heldButtons.clear();
    input.update();
    EXPECT_EQ(input.actions, ActForward | ActTurnRight | ActBackward);
}

TEST_F(InputStateTest, PauseComesFromPOrTheStartButton)
{
    InputState input(nullptr, -1, fakeDevices());
    // Pause answers to the press, unlike the pin, and the button counts from pad 1 though the
    // object was made with no joystick. One object runs through the cases, so a false after a true
    // also shows that pauseToggle has gone down.
    const std::pair<sf::Event, bool> cases[] = {
        {keyEvent(sf::Event::KeyPressed, sf::Keyboard::P), true},
        {keyEvent(sf::Event::KeyReleased, sf::Keyboard::P), false},
        {buttonEvent(sf::Event::JoystickButtonPressed, 1, PauseButton), true},
        {buttonEvent(sf::Event::JoystickButtonPressed, 0, 6), false},
        {buttonReleased(0, PauseButton), false},
    };
    for (const auto& [event, pauses] : cases)
    {
        pending = {event};
        input.update();
        EXPECT_EQ(input.pauseToggle, pauses) << event.type;
        EXPECT_EQ(input.pauseAsked(), pauses) << event.type;
        EXPECT_EQ(input.actions, 0u) << event.type;
    }
}

TEST_F(InputStateTest, TheFirstConnectedPadIsChosenAgainAtEachPlugAndUnplug)
{
    InputState input(nullptr, InputState::firstConnectedJoystick(fakeDevices()), fakeDevices());
    EXPECT_EQ(input.joystick, -1);
    struct Step
    {
        sf::Event event;
        std::set<unsigned> connectedAfter;
        int chosen;
        bool lost;
    };
    // The lowest connected number is taken: plugging in 1 while 3 is in use moves the choice to 1
    // and is no loss, and plugging in 5 changes nothing. A loss is the unplugging of the pad in
    // use, even when another is there to take over, as when 1 goes and 5 is chosen.
    const Step steps[] = {
        {plugEvent(sf::Event::JoystickConnected, 3), {3}, 3, false},
        {plugEvent(sf::Event::JoystickConnected, 1), {1, 3}, 1, false},
        {plugEvent(sf::Event::JoystickDisconnected, 3), {1}, 1, false},  // not the one in use
        {plugEvent(sf::Event::JoystickConnected, 5), {1, 5}, 1, false},
        {plugEvent(sf::Event::JoystickDisconnected, 1), {5}, 5, true},   // the one in use
        {plugEvent(sf::Event::JoystickDisconnected, 5), {}, -1, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.chosen);
        connected = step.connectedAfter;
        pending = {step.event};
        input.update();
        EXPECT_EQ(input.joystick, step.chosen);
        EXPECT_EQ(input.joystickLost, step.lost);
        EXPECT_EQ(input.pauseAsked(), step.lost);
        // The chosen pad steers from the next update on.
        heldButtons = {0};
        input.update();
        EXPECT_EQ(input.actions, step.chosen == -1 ? 0u : ActAttack);
        heldButtons.clear();
    }
}

} // namespace

namespace
{

TEST_F(InputStateTest, KeysAndButtonsMeanWhatTheBindingsSayFromTheMomentTheyAreBound)
{
    Bindings bindings;
    // The bindings are passed by address, so a change made to them afterwards counts at the next
    // update, with no call to tell the input.
    InputState input(nullptr, 0, fakeDevices(), &bindings);
    heldKeys = {sf::Keyboard::I};
    input.update();
    EXPECT_EQ(input.actions, 0u);
    bindings.bindKey(Control::Forward, sf::Keyboard::I);
    input.update();
    EXPECT_EQ(input.actions, ActForward);
    // By default W means ActForward. Bound to the thrust it gives ActAttack alone, so it does not
    // go on serving its old control.
    bindings.bindKey(Control::Thrust, sf::Keyboard::W);
    heldKeys = {sf::Keyboard::W};
    input.update();
    EXPECT_EQ(input.actions, ActAttack) << "W moved to the thrust";

    bindings.bindButton(Control::Pause, 9);
    bindings.bindKey(Control::Pin, sf::Keyboard::K);
    bindings.bindKey(Control::Mute, sf::Keyboard::N);
    heldKeys.clear();
    // The pin still answers to a release, and mute and pause to a press, under the new bindings.
    // The keys and the button they had before do nothing.
    const std::pair<sf::Event, const char*> events[] = {
        {buttonEvent(sf::Event::JoystickButtonPressed, 0, 9), "pause"},
        {buttonEvent(sf::Event::JoystickButtonPressed, 0, PauseButton), "nothing"},
        {keyEvent(sf::Event::KeyReleased, sf::Keyboard::K), "pin"},
        {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Z), "nothing"},
        {keyEvent(sf::Event::KeyPressed, sf::Keyboard::N), "mute"},
        {keyEvent(sf::Event::KeyPressed, sf::Keyboard::M), "nothing"},
    };
    for (const auto& [event, what] : events)
    {
        pending = {event};
        input.update();
        const std::string got = input.pauseToggle                 ? "pause"
                                : input.muteToggle                ? "mute"
                                : input.actions == ActTogglePin   ? "pin"
                                                                  : "nothing";
        EXPECT_EQ(got, what) << event.type;
    }

    // While the panel waits for a binding, presses are only taken, Escape's too.
    input.capturing = true;
    heldKeys = {sf::Keyboard::I};
    // Of two presses in one update the later is taken, N over Escape. They neither quit nor mute,
    // and I, which is held and bound to Forward, gives no action.
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape), keyEvent(sf::Event::KeyPressed, sf::Keyboard::N)};
    input.update();
    EXPECT_EQ(input.pressedKey, sf::Keyboard::N);
    EXPECT_EQ(input.actions, 0u);
    EXPECT_FALSE(input.muteToggle);
    pending = {buttonEvent(sf::Event::JoystickButtonPressed, 0, 9)};
    input.update();
    EXPECT_EQ(input.pressedButton, 9);
    EXPECT_FALSE(input.pauseToggle);
}

// The key that began the capture of a binding is held as it begins, and its
// press can reach the queue only after its held state showed: that press is
// no binding. Let go and pressed again, the same key is one.
TEST_F(InputStateTest, TheKeyThatBeganACaptureIsNoBindingUntilPressedAgain)
{
    InputState input(nullptr, -1, fakeDevices());
    heldKeys = {sf::Keyboard::Right};
    input.update();
    input.capturing = true;
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)};
    input.update();
    EXPECT_EQ(input.pressedKey, sf::Keyboard::Unknown) << "the late press of the key that began it";
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::I)};
    input.update();
    EXPECT_EQ(input.pressedKey, sf::Keyboard::I) << "another key, the Right key still held";
    heldKeys.clear();
    pending = {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right), keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)};
    input.update();
    EXPECT_EQ(input.pressedKey, sf::Keyboard::Right) << "let go and pressed again";
}

/// Keys read as the system's are: once as an update begins, then from that reading.
std::set<int> keysRead;

InputDevices devicesReadingOnce()
{
    InputDevices devices = fakeDevices();
    devices.isKeyPressed = [](sf::Keyboard::Key key) { return keysRead.count(key) > 0; };
    devices.readKeysAnew = [] { keysRead = heldKeys; };
    return devices;
}

TEST_F(InputStateTest, EachUpdateReadsTheKeysAnewBeforeAskingForOne)
{
    InputState input(nullptr, -1, devicesReadingOnce());
    heldKeys = {sf::Keyboard::W};
    input.update();
    EXPECT_EQ(input.actions, ActForward);
    heldKeys = {sf::Keyboard::A};
    input.update();
    EXPECT_EQ(input.actions, ActTurnLeft) << "the keys of the update before";
    // The capture takes the keys down as it begins from this update's reading.
    input.capturing = true;
    // The last reading held A, so judged by it Right would be a new key and its press a binding.
    // Read anew first, Right is down as the capture begins, and its press is passed over.
    heldKeys = {sf::Keyboard::Right};
    pending = {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)};
    input.update();
    EXPECT_EQ(input.pressedKey, sf::Keyboard::Unknown) << "the capture began on the keys of the update before";
}

} // namespace
