// Files written whole or not at all, and what such writes leave behind when they are stopped.
//
// Every file the host writes for the user (documents, exports, preferences) and every file the
// module writes through the OS services (output documents, the template's kept copy, preset files)
// goes through WriteFileWhole, CopyFileWhole or MoveFileWhole: the bytes go into a file beside the target, which is
// flushed to the disk, renamed over the target, and then the target's folder is flushed. After a
// crash or a power cut the target holds its former bytes or the new ones, never a part of either.
//
// Each step is a host operation a fault can make fail: "file.write" (the bytes written into the
// file beside), "file.fsync" (the file flushed), "file.rename" (moved over the target) and
// "folder.fsync" (the folder flushed). A fault of "file.mark" leaves a file this system makes
// without the mark that tells it as ours (as on a file system that keeps no extended attributes).
#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host_types.h"

namespace os {
struct FileStanding;
}

namespace host {

// What a file being written beside its target is called: the target's path and this.
inline constexpr std::string_view kWritingSuffix = ".saving";

// The host's code of a failed file operation by its errno: kFileLockedErr (no permission to write
// the file or its folder), kVolumeLockedErr (a read-only file system), kDiskFullErr (no space or
// quota left), else kFileErr.
AIErr FileErrorCode(int errnum);

// What a write does when a symbolic link stands under its target's name.
enum class TargetLink {
  // A file the user names and keeps (a document saved, the template, preset files, preferences):
  // the file the link leads to takes the new bytes and the link stays. A link that leads to no
  // plain file is refused, and so is a link that a folder others may write holds apart for its
  // owner (sticky) when neither this process's user nor the folder's owner made it: whoever could
  // write that folder chose where it leads (the rule the system itself applies to such links where
  // it is switched on, applied here wherever it is not).
  kWrittenThrough,
  // A name this system makes (output documents, the template's kept copy, the module's files before
  // their move, exports, print files): the write is refused, the link named; it is never followed
  // and stays as it was.
  kRefused,
  // A file the program keeps for itself in the user's settings (the serial sequence): a link under
  // the name is replaced by the new file (the rename puts the file in the link's place); the file
  // it leads to is never written.
  kReplaced,
};

// Writes target: fill writes the bytes into the open file and returns false when it could not (a
// reason may go to *why). kNoErr, or the code of the failure with *error telling what failed on
// which file. A failure before the rename leaves the target as it was and nothing beside it; a
// failure to flush the folder after it leaves the new bytes in place (their name may not survive a
// power cut; the former file is then what comes back).
// The file beside is made new for this write (never through a link or over a file standing under
// its name: a leftover of ours that no running write owns is removed first, anything else refuses
// the write). A target that is a link is handled as links says. A target nobody may write (no write
// permission bit, no permission for this process, a file system that takes no writes) is refused
// (kFileLockedErr, kVolumeLockedErr), never replaced. The new file takes the permission bits of the
// file it replaces. A write refused because a file stands in the way (a file beside that is not
// ours, a link refused) puts that file's path in *inTheWay, and the error names it; one another
// running process writes, which this write waited for in vain, gives kFileBusyErr.
AIErr WriteFileWhole(const std::string& target, const std::function<bool(std::FILE*, std::string* why)>& fill,
                     TargetLink links, std::string* error = nullptr, std::string* inTheWay = nullptr);
// The same with bytes already at hand.
AIErr WriteFileWhole(const std::string& target, std::string_view bytes, TargetLink links, std::string* error = nullptr,
                     std::string* inTheWay = nullptr);
// The same with the bytes of the file source (a link there read through), which stays.
AIErr CopyFileWhole(const std::string& source, const std::string& target, TargetLink links, std::string* error = nullptr,
                    std::string* inTheWay = nullptr);

// Moves the finished file source over target the same way: source flushed, renamed over target,
// the folder flushed. kNoErr or the failure's code (error, inTheWay as above); a failure before the
// rename leaves both files as they were. A target that is a link followed (links): source's bytes
// are written whole beside the file the link leads to (which may be on another file system than
// source) and source is removed once they are in place. Read-only targets and permission bits as
// above. With expected (what StandingAt(target, false) saw), the move is made only while target
// still holds it: nothing, and the rename never replaces a file (checked and renamed in one step);
// or that file, and the look and the rename are made under target's folder's change lock
// (TakeChangeLock), which every such move takes. Otherwise kFileChangedErr with target in
// *inTheWay, both files as they were.
AIErr MoveFileWhole(const std::string& source, const std::string& target, TargetLink links,
                    std::string* error = nullptr, std::string* inTheWay = nullptr,
                    const os::FileStanding* expected = nullptr);

// What stands under path now (os::FileStanding): with followLink a link is looked through.
os::FileStanding StandingAt(const std::string& path, bool followLink);

// Renames from to to only when nothing stands under to, checked and renamed in one step (a file
// system that cannot do so: a hard link made, which fails on an existing name, and from's name
// removed). 0, or the errno of the failure (EEXIST when something stands under to).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// Appends line and a line end to the log file at path, whole or not at all: the entry goes in one
// write at the file's end, is flushed to the disk (a new file's folder too), and a write that fails
// part way is cut off again, so that the log holds whole entries only. An entry a crash cut short
// before is ended before this one starts. The log is never written through a link (one under its
// name is refused, named in *inTheWay) nor into anything but a plain file. Faults: "file.write",
// "file.fsync". kNoErr, or the failure's code with *error naming the file.
AIErr AppendLineWhole(const std::string& path, std::string_view line, std::string* error = nullptr,
                      std::string* inTheWay = nullptr);

// Whether a write of target would be refused as one over a file nobody may write: kNoErr (no such
// refusal, or no file there), else kFileLockedErr or kVolumeLockedErr. A link there is followed.
AIErr ReadOnlyTarget(const std::string& target);

// What stands where a write of path would put a file: path itself when anything stands under that
// name (a file, a folder, a link wherever it leads), else the file a write of path makes beside it
// while it writes, when one stands there; empty when the name is free for a new file.
std::string WhatStandsAt(const std::string& path);

// Whether name (a file name without its folder) is one of the names a stopped write leaves: a
// target's name with kWritingSuffix, where the target is a file of a kind this system writes
// (".svg", ".ait", ".pdf", ".png", ".json", ".txt", ".tmp", in any case), or a name the module
// makes its files under before it moves them into place ("~qavi-" a word "-" a number ".tmp").
bool IsLeftoverName(std::string_view name);

// Removes the files of folder whose names IsLeftoverName takes, that this system marked as its own
// not yet in place (the files beside their targets, the module's files before their move: an
// extended attribute set where they are made and taken off once they are in place) and whose
// writer is gone: every write holds a lock on the file it makes from its creation until the file is
// in place, so that a file another running process (or this one) is writing, in a folder two
// running copies share, is never taken for a leftover. Nothing else (a user's file of such a name
// stays), and never a folder or a link. The number removed.
int RemoveLeftovers(const std::string& folder);

// How ReserveName found a name.
enum class Reservation {
  kReserved,  // the name is this process's until its file is moved into place or forgotten
  kInUse,     // a process that runs now writes a file under the name (or beside it)
  kTaken,     // something else stands there: a file of the user's, a link, a leftover that cannot be removed
};
// Takes path (a name the module makes a file under before it moves it into place) for this
// process: nothing stands under it, and an empty file made beside it (where the write of path puts
// its bytes) holds the name against every other process until path's write uses it. A leftover of
// ours whose writer is gone is removed first. kTaken puts what stands there into *standing.
// A folder that takes no files gives kReserved without a file: the write that follows tells why.
Reservation ReserveName(const std::string& path, std::string* standing);

// The guard of a change of a file (read, changed and written back whole) among the running
// processes (and threads) that take it for a file of the same folder: an exclusive lock on the open
// folder, which the system lets go when the process ends however it ends, so a killed process never
// leaves it taken and no file stays behind. The thread that holds it may take it again (a change
// inside a change): that is counted, and each take is let go by its own ReleaseChangeLock. Waits at
// most `wait` while another holds it, then gives kFileBusyErr (nothing taken). A folder that cannot
// be opened or locked (none yet, a file system without locks) gives kNoErr with *held false: there
// is nothing to guard with, and the change goes on as before.
AIErr TakeChangeLock(const std::string& path, std::chrono::milliseconds wait, bool* held);
void ReleaseChangeLock(const std::string& path);
// The same guard kept for one file alone, for a file a process holds for long (written, then read
// through a whole run): it keeps no other file of its folder from being changed meanwhile. Keyed by
// the file's full path (its folder's links resolved), no file is made for it, and it goes with the
// process however the process ends. Taken again by its holder it is counted; kFileBusyErr after
// `wait` while another holds it; kNoErr with *held false where nothing can guard.
AIErr TakeFileLock(const std::string& path, std::chrono::milliseconds wait, bool* held);
void ReleaseFileLock(const std::string& path);

// A file of this process's that goes (deleted, or its write given up): the hold on it let go, and
// the name taken beside it, when unused, removed.
void ForgetFile(const std::string& path);

}  // namespace host
