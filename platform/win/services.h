// Operating-system services around windows and files that the module uses (the role Win32 plays):
// the thread message hook, screen metrics, registry look-ups, shell execution, code pages and
// file copies with the semantics the module relies on.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host_types.h"
#include "platform/ui/dialog.h"

namespace os {

// ---- the thread message hook
// A hook sees every message taken from the thread's queue. removing is true when the message is
// being removed from the queue. The hook may change the message; it must call CallNextHook.
using HookProc = std::intptr_t (*)(int code, bool removing, ui::Message* message);
struct HookRecord;
using HookHandle = HookRecord*;
// Installs a get-message hook for the current thread; null when it cannot.
HookHandle InstallMessageHook(HookProc proc);
// Removes it; false for a handle that is not installed.
bool RemoveMessageHook(HookHandle hook);
// The next hook of the chain (0 when there is none).
std::intptr_t CallNextHook(HookHandle hook, int code, bool removing, ui::Message* message);

// ---- screen metrics
enum class Metric : std::uint8_t { kScreenWidth, kScreenHeight, kEdgeWidth, kVScrollWidth };
std::int32_t GetMetric(Metric metric);

// ---- registry (read only)
// The string value name under the key path (for example
// "HKEY_CURRENT_USER\\Software\\...\\UserChoice", "ProgId"); false when the key or value is missing.
bool ReadRegistryString(std::string_view keyPath, std::string_view valueName, std::u16string* value);

// The type of a value; ReadRegistryValue gives the text of string kinds only.
enum class RegistryType : std::uint8_t { kString, kExpandString, kDword, kBinary, kMultiString };
// The value name under the key path with its type; the text is set for kString and kExpandString
// (not expanded). False when the key or value is missing.
bool ReadRegistryValue(std::string_view keyPath, std::string_view valueName, RegistryType* type,
                       std::u16string* value);

// ---- shell execution
// Asks the shell to carry out verb ("open") on file with parameters. Returns a value above 32 on
// success, as the shell does.
std::intptr_t ShellExecute(std::u16string_view verb, std::u16string_view file, std::u16string_view parameters);

// ---- code pages
inline constexpr std::uint32_t kCodePageShiftJis = 932;
inline constexpr std::uint32_t kCodePageUtf8 = 65001;
// Strict conversions: false (and an empty output) for a byte sequence or character the code page
// does not hold, or an unknown code page.
bool MultiByteToUtf16(std::uint32_t codePage, std::string_view bytes, std::u16string* out);
bool Utf16ToMultiByte(std::uint32_t codePage, std::u16string_view text, std::string* out);

// ---- files (UTF-8 paths)
// What a write does when a symbolic link stands under its target's name.
enum class TargetLink : std::uint8_t {
  // A name this system makes (an output document, the template's kept copy, a file made before its
  // move): the write is refused, the link left as it was and named as the file in the way.
  kRefused,
  // A file of the user's (the template, a preset file): the file the link leads to takes the
  // bytes, even on another file system, and the link stays. A link to no plain file, or one that a
  // folder others may write holds apart for another user (sticky), is refused.
  kWrittenThrough,
  // A file the program keeps for itself in the user's settings (the serial sequence): a link under
  // the name is replaced by the file, the file it leads to never written.
  kReplaced,
};
// What a look found under a name, so that a later look (or a move into place) can tell whether it is
// still the same: nothing, or one file by its identity on its file system, its size and the times
// its bytes and its entry last changed. A file written anew in place, or another file put under the
// name, looks different.
struct FileStanding {
  bool exists = false;
  std::uint64_t device = 0, file = 0;
  std::int64_t size = 0, writtenNs = 0, changedNs = 0;
  friend bool operator==(const FileStanding&, const FileStanding&) = default;
};
// What stands under path now: with followLink a link is looked through to the file it leads to,
// otherwise a link is what stands there.
FileStanding LookAtFile(std::string_view path, bool followLink);
// Copies a file, written whole as WriteWholeFile writes (a link under target's name is refused).
// With failIfExists an existing target makes it fail; otherwise the target is replaced. False when
// the source is missing or the copy fails.
bool CopyFile(std::string_view source, std::string_view target, bool failIfExists);
// Renames a file; fails when anything stands under the target name, checked and renamed in one
// step (two processes moving onto one name: one succeeds, the other fails).
bool MoveFile(std::string_view source, std::string_view target);
// Moves source over target in one step: an existing target is replaced, and on a failure stays as
// it was. Durable: source is flushed to the disk before the move and the folder after it, so that
// after a power cut target holds its former bytes or source's, never a part. A link at target as
// link says. A target nobody may write (marked read-only, or no permission) is never replaced. False
// when source is missing or a step fails (a failure to flush the folder after the move leaves
// source's bytes in place); *failure (when given) then tells why where the host can
// (kFileLockedErr, kVolumeLockedErr, kDiskFullErr, kFileBusyErr when another running program writes
// the same file), else it is kFileErr; *inTheWay (when given) the file that stood in the way and
// refused the move (a link refused, a file beside the target that this system did not write, one
// another running write holds), else it is empty.
// With expected, the move is made only while target still holds what expected says (as
// LookAtFile(target, false) saw it): nothing, and then it never replaces a file another program
// put there meanwhile (checked and moved in one step); or that file, and then the look and the
// move are made under the guard of target's folder (TakeChangeGuard), which every such move of a
// running copy takes. Otherwise false with *failure kFileChangedErr and *inTheWay target: source
// stays, still this process's, for another move once the new file was judged.
bool ReplaceFile(std::string_view source, std::string_view target, TargetLink link, AIErr* failure = nullptr,
                 std::string* inTheWay = nullptr, const FileStanding* expected = nullptr);
// Creates or replaces the file with bytes, whole or not at all: written beside it, flushed to the
// disk, moved over it, the folder flushed (as ReplaceFile). False when a step fails; the file is
// then as it was and nothing stays beside it. For the files of the user's settings folder: a link
// at path is written through (TargetLink::kWrittenThrough). *failure and *inTheWay (when given) as
// ReplaceFile gives them.
bool WriteWholeFile(std::string_view path, std::string_view bytes, AIErr* failure = nullptr,
                    std::string* inTheWay = nullptr);
// Creates or replaces the file at path with what fill writes into the open stream, whole or not at
// all as WriteWholeFile writes (fill returns false when it could not write: the write is given up,
// nothing stays beside the name). A link at path as link says. kNoErr, or why it failed:
// kFileLockedErr, kVolumeLockedErr, kDiskFullErr where the host can tell, else kFileErr.
AIErr WriteWholeFileFrom(std::string_view path, const std::function<bool(std::FILE*)>& fill, TargetLink link);
// Appends line and a line end to the file at path as the host appends to its own logs: in one write
// at the file's end, flushed to the disk, a last line a stopped write or an editor left without its
// line end ended first (so that the new line is a line of its own), the file made when none is
// there. Never through a link, nor into anything but a plain file: a link, a pipe or a folder under
// the name refuses it at once (never waited on), named in *inTheWay (when given). kNoErr, or why it
// failed: kFileLockedErr, kVolumeLockedErr, kDiskFullErr where the host can tell, else kFileErr.
AIErr AppendLineToFile(std::string_view path, std::string_view line, std::string* inTheWay = nullptr);
// kNoErr when a write may replace the file at path (or no file is there; a link is followed);
// otherwise why it may not: kFileLockedErr (marked read-only, or no permission), kVolumeLockedErr
// (a file system that takes no writes).
AIErr FileWriteRefusal(std::string_view path);
// What stands where a file of the name path would be made: path itself when anything stands under
// it (a file, a folder, a link wherever it leads), else the file a write of path makes beside it
// while it writes ("NAME.saving"), when one stands there; empty when the name is free.
std::string WhatStandsAt(std::string_view path);
// Removes from folder what writes of this system left when they were stopped (a crash, a power cut)
// before their file took its place: the files being written beside their target, and those made
// under a name of the module's own ("~qavi-" a word "-" a number ".tmp") before being moved into
// place. Only files of those exact names that this system marked as its own when it made them and
// whose writer is gone (a write running now, in this process or another that shares the folder,
// holds its file until it is in place); nothing else (a user's file of such a name stays). The
// number removed.
int RemoveLeftoverFiles(std::string_view folder);
// How ReserveFileName found a name.
enum class NameReservation : std::uint8_t {
  kReserved,  // the name is this process's until its file is moved into place (ReplaceFile) or deleted
  kInUse,     // another running write (of this process or another) holds it
  kTaken,     // something else stands there: *standing names it
};
// Takes path, a name of the module's own for a file it makes and then moves into place, for this
// process, so that no other running copy of the program takes the same name meanwhile: nothing may
// stand under it nor beside it where its write puts its bytes ("NAME.saving"); a leftover of ours
// whose writer is gone is removed first.
NameReservation ReserveFileName(std::string_view path, std::string* standing);
// The guard of a change of the file at path (read, changed and written back whole) against every
// other running program, and every other thread, that takes it for a file of the same folder.
// Waits at most waitMs milliseconds while another holds it; false with *failure kFileBusyErr when
// another held it all that time. The thread that holds it may take it again (a change inside a
// change): each take is let go by its own LetGoChangeGuard. It goes with the process however the
// process ends, so a program killed in the middle of a change never leaves it taken. A folder that
// cannot be guarded (none yet, a file system without locks) lets the change go on unguarded: true,
// and the change's own steps tell what is wrong.
bool TakeChangeGuard(std::string_view path, std::uint32_t waitMs, AIErr* failure);
void LetGoChangeGuard(std::string_view path);
// The same guard for the file at path alone, to hold for long (a file written and then read
// through a whole run) without keeping other files of its folder from being changed meanwhile.
// Same waiting, failure and counting as TakeChangeGuard, and it goes with the process too.
bool TakeFileGuard(std::string_view path, std::uint32_t waitMs, AIErr* failure);
void LetGoFileGuard(std::string_view path);
// Deletes a file; false when there is none or it cannot be deleted.
bool DeleteFile(std::string_view path);
// The full path of relative against the folder base, made lexically normal ("." and ".."
// resolved); an absolute relative is taken as it is. Never changes the process's current folder.
// False when base is not absolute or the result exceeds maxChars UTF-16 characters.
bool GetFullPath(std::string_view base, std::string_view relative, std::size_t maxChars, std::string* full);

}  // namespace os
