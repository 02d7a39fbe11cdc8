#include "platform/MessageBox.h"

#include <iostream>

namespace Platform
{

void showMessageBox(const std::string& text, const std::string& caption)
{
    std::cerr << caption << ": " << text << std::endl;
}

void showFatalError(const std::string& message, const std::string&)
{
    // The line is all a terminal player gets; the advice is for the box.
    std::cerr << "Velmora: " << message << std::endl;
}

} // namespace Platform
