// Files written whole or not at all, and what such writes leave behind when they are stopped.
//
// Every file the host writes for the user (documents, exports, preferences) and every file the
// module writes through the OS services (output documents, the template's kept copy, preset files)
// goes through WriteFileWhole or MoveFileWhole: the bytes go into a file beside the target, which is
// flushed to the disk, renamed over the target, and then the target's folder is flushed. After a
// crash or a power cut the target holds its former bytes or the new ones, never a part of either.
//
// Each step is a host operation a fault can make fail: "file.write" (the bytes written into the
// file beside), "file.fsync" (the file flushed), "file.rename" (moved over the target) and
// "folder.fsync" (the folder flushed).
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host_types.h"

namespace host {

// What a file being written beside its target is called: the target's path and this.
inline constexpr std::string_view kWritingSuffix = ".saving";

// The host's code of a failed file operation by its errno: kFileLockedErr (no permission to write
// the file or its folder), kVolumeLockedErr (a read-only file system), kDiskFullErr (no space or
// quota left), else kFileErr.
AIErr FileErrorCode(int errnum);

// Writes target: fill writes the bytes into the open file and returns false when it could not (a
// reason may go to *why). kNoErr, or the code of the failure with *error telling what failed on
// which file. A failure before the rename leaves the target as it was and nothing beside it; a
// failure to flush the folder after it leaves the new bytes in place (their name may not survive a
// power cut; the former file is then what comes back).
// The file beside is made new for this write (never through a link or over a file standing under
// its name: a leftover of ours that no running write owns is removed first, anything else refuses
// the write, the file in the way named in *error). A target that is a link keeps being one: the
// file it leads to takes the new bytes; a link that leads to no plain file is refused. The new
// file takes the permission bits of the file it replaces.
AIErr WriteFileWhole(const std::string& target, const std::function<bool(std::FILE*, std::string* why)>& fill,
                     std::string* error = nullptr);
// The same with bytes already at hand.
AIErr WriteFileWhole(const std::string& target, std::string_view bytes, std::string* error = nullptr);

// Moves the finished file source over target the same way: source flushed, renamed over target,
// the folder flushed. kNoErr or the failure's code (error as above); a failure before the rename
// leaves both files as they were. A target that is a link, and the permission bits, as above.
AIErr MoveFileWhole(const std::string& source, const std::string& target, std::string* error = nullptr);

// Whether name (a file name without its folder) is one of the names a stopped write leaves: a
// target's name with kWritingSuffix, where the target is a file of a kind this system writes
// (".svg", ".ait", ".pdf", ".png", ".json", ".txt", ".tmp", in any case), or a name the module
// makes its files under before it moves them into place ("~qavi-" a word "-" a number ".tmp").
bool IsLeftoverName(std::string_view name);

// Marks the plain file at path as one of ours not yet in place, when its name is one the module
// makes its files under ("~qavi-" a word "-" a number ".tmp"), for a file made by other means than
// WriteFileWhole (a copy): a stopped run that leaves it lets leftover cleaning remove it.
void MarkUnfinished(const std::string& path);

// Removes the files of folder whose names IsLeftoverName takes, that this system marked as its own
// not yet in place (the files beside their targets, the module's files before their move: an
// extended attribute set where they are made and taken off once they are in place) and that were
// last written before this process started (a write of a process running now is left alone);
// nothing else (a user's file of such a name stays), and never a folder or a link. The number
// removed.
int RemoveLeftovers(const std::string& folder);

}  // namespace host
