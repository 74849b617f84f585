// Operating-system services the module uses (the role Win32 and the C run time play).
#pragma once
#include <string>

#include "platform/host_types.h"

namespace os {

// A line for the debugger's output.
void DebugOutput(const char* text);

enum class Key { kShift, kAlt, kCtrl };
// True while the key is held down.
bool IsKeyDown(Key key);

// The value of an environment variable of the user's session (UTF-8); false when unset.
// "USERPROFILE" is the user's home folder.
bool GetEnvironment(const char* name, std::string* value);

}  // namespace os
