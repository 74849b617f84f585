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

// Delivers the window messages waiting in the thread's queue (the message pump).
void DispatchPendingMessages();

// Opens the file manager at the file's folder with the file selected (UTF-8 path). The path goes
// to the file manager as one argument, never through a command line.
void ShowInFileManager(const char* path);

}  // namespace os
