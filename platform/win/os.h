// Operating-system services the module uses (the role Win32 and the C run time play).
#pragma once
#include <cstdint>
#include <cstdio>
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

// 64-bit positions in a stdio stream (the C run time's large-file tell and seek). TellFile gives the
// offset of the next byte to be read or written, -1 when it cannot be told; SeekFile moves to
// offset bytes from the start (0 or more) and is false when the stream cannot be positioned there.
std::int64_t TellFile(std::FILE* stream);
bool SeekFile(std::FILE* stream, std::int64_t offset);

// Opens the file at the UTF-8 path to be read as bytes, only when it is a regular file: a folder, a
// device (/dev/zero), a pipe or a socket is refused at once, never waited on nor read without end.
// Null when it is refused or cannot be opened.
std::FILE* OpenRegularFileToRead(const char* path);

}  // namespace os
