/*
 * Turns the text of a fatal failure into advice for the player and hands both to the platform
 * layer. The advice is picked by comparing the whole message with fixed wordings, so the text
 * doubles as the failure's code. A wording changed only where it is raised falls through to the
 * general advice.
 */
#include "app/FatalError.h"

#include "platform/MessageBox.h"
#include "platform/TempFile.h"

const char* const kNoShaderSupport = "this OpenGL driver offers no shader support (GLSL), which Velmora needs to draw. "
                                     "Update or change the graphics driver.";

namespace
{

/// The temporary folder as the player would look for it.
std::string tempFolderForPlayer()
{
    const std::string folder = Platform::tempDirectory();
    // The folder /tmp comes out in double quotes; an empty path becomes (none is set), so the
    // advice still reads as a sentence.
    return folder.empty() ? std::string("(none is set)") : "\"" + folder + "\"";
}

} // namespace

std::string fatalAdvice(const std::string& message)
{
    // The empty resource has already shown its own "ERROR" box.
    if (message == "Size of resource is 0.")
        return "";
    if (message == "Failed to find resource." || message == "Failed to load resource." ||
        message == "Failed to lock resource." || message == "Failed to load image from memory.")
        return "The game's program file is damaged or incomplete. Download or install Velmora again.";
    if (message == "Resource creation failed!")
        return "Velmora keeps its music in the temporary folder " + tempFolderForPlayer() +
               " while it runs. That folder must exist and be writable, with a few megabytes free: "
               "check it (the TMP and TEMP settings name it), then start Velmora again.";
    if (message == "Could not open file")
        return "Velmora could not read back the music it wrote to the temporary folder " + tempFolderForPlayer() +
               ". Security software may have removed or locked the file: let Velmora use that folder, "
               "then start it again.";
    // Compares characters, not pointers, because message is a std::string.
    if (message == kNoShaderSupport)
        return "Velmora needs a graphics driver with OpenGL 2 and its shaders. "
               "An update of the graphics driver (from the maker of the graphics card, or Windows Update) "
               "usually brings it.";
    return "Start Velmora again. If the problem stays, download or install it again.";
}

void reportFatalError(const std::string& message)
{
    // For a zero-size resource the advice is empty, yet the message is still passed on.
    Platform::showFatalError(message, fatalAdvice(message));
}
