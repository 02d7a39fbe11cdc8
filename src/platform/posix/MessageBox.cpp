#include "platform/MessageBox.h"

#include <iostream>

namespace Platform
{

void showMessageBox(const std::string& text, const std::string& caption)
{
    std::cerr << caption << ": " << text << std::endl;
}

} // namespace Platform
