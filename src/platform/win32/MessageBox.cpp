#include "platform/MessageBox.h"

#include "platform/win32/WideString.h"

#include <windows.h>

namespace Platform
{

void showMessageBox(const std::string& text, const std::string& caption)
{
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(caption).c_str(), MB_OK);
}

} // namespace Platform
