#include "platform/MessageBox.h"

#include "platform/win32/WideString.h"

#include <windows.h>

#include <iostream>

namespace Platform
{

void showMessageBox(const std::string& text, const std::string& caption)
{
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(caption).c_str(), MB_OK);
}

void showFatalError(const std::string& message, const std::string& advice)
{
    // The error stream keeps its line for whoever started the game from a console.
    std::cerr << "Velmora: " << message << std::endl;
    if (advice.empty())
        return;
    // A program started by a double click has no console: without the box the
    // player sees a game that does not start and no reason.
    std::string sentence = message;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    const std::wstring text = toWide(sentence + "\n\n" + advice);
    MessageBoxW(nullptr, text.c_str(), L"Velmora", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace Platform
