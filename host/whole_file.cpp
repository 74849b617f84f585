#include "host/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/host_app.h"
#include "platform/win/services.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// How long a write waits for another running write of the same file to end before it is refused.
constexpr std::chrono::seconds kWaitForOtherWriter{30};

// The kinds of file whose writes this system makes beside them (see IsLeftoverName).
constexpr std::string_view kWrittenExtensions[] = {"svg", "ait", "pdf", "png", "json", "txt", "tmp"};
constexpr std::string_view kModuleTempPrefix = "~qavi-";

// A failed step: its code, with the journal entry and the error text naming the file.
AIErr Failed(std::string_view op, const std::string& path, AIErr code, const std::string& why, std::string* error) {
  if (HostApp* app = HostApp::Current()) app->journal.Record(std::string(op) + " " + path + " failed: " + why);
  if (error) *error = "cannot write " + path + ": " + why;
  return code;
}

AIErr FailedErrno(std::string_view op, const std::string& path, int errnum, std::string* error) {
  return Failed(op, path, FileErrorCode(errnum), std::strerror(errnum), error);
}

// The code a fault makes the step op fail with (kNoErr when none).
AIErr Injected(const char* op) {
  HostApp* app = HostApp::Current();
  return app ? app->faults.Check(op) : kNoErr;
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// Flushes the folder's entries (a rename in it) to the disk. A file system that cannot flush a
// folder (EINVAL) keeps its entries by its own means.
int FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err == EINVAL ? 0 : err;
}

// The mark of a file this system made and has not yet put in place (a file being written beside
// its target, a file the module makes before it moves it): an extended attribute, which nobody
// else sets. Leftover cleaning removes marked files only, so that a user's file of a name like
// ours ("notes.txt.saving", "~qavi-mine-1.tmp") stays. A file system that keeps no such attributes
// leaves our files unmarked: they are then never removed as leftovers, and a file beside that a
// stopped write left there refuses the next write of its target until it is moved away (the
// module's own names pass such a file by: see WhatStandsAt).
constexpr char kOursMark[] = "user.qavi7.unfinished";

void MarkOurs(int fd) {
  if (Injected("file.mark") != kNoErr) return;
  ::fsetxattr(fd, kOursMark, "1", 1, 0);
}
void UnmarkOurs(int fd) { ::fremovexattr(fd, kOursMark); }

// Whether path is a plain file (not a link) that carries our mark.
bool MarkedOurs(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char value[8];
  return ::lgetxattr(path.c_str(), kOursMark, value, sizeof value) >= 0;
}

// Whether name is one the module makes its files under before it moves them into place ("~qavi-"
// a word "-" a number ".tmp"): such a file keeps its mark after it is written, until it is moved.
bool IsModuleTempName(std::string_view name) {
  if (!name.starts_with(kModuleTempPrefix) || !name.ends_with(".tmp")) return false;
  std::string_view middle = name.substr(kModuleTempPrefix.size(), name.size() - kModuleTempPrefix.size() - 4);
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size()) return false;
  for (char c : middle.substr(0, dash))
    if (c < 'a' || c > 'z') return false;
  for (char c : middle.substr(dash + 1))
    if (c < '0' || c > '9') return false;
  return true;
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// Who writes a file of ours (see kOursMark): every write holds an exclusive lock on the file it
// makes, from its creation until it is in place (a module's file until it is moved), taken before
// the mark is set, so that a marked file nobody holds is one whose writer is gone (stopped, killed,
// its machine gone down). The lock belongs to the open file, not to the process: another look of
// this process at the file sees it held as well.
//
// A look at the file (RemoveIfWriterGone) holds the same lock for a moment, and may hold it just
// when the writer, having made the file, goes to take it: the writer then waits for the look to end
// (at most kWaitForLook; the look never removes a file that is not marked yet). A file system
// without locks leaves the file unheld, as before.
constexpr std::chrono::seconds kWaitForLook{5};

void HoldForWrite(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitForLook;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The files this process holds beyond one write: names taken for a module's file (the file beside
// it, made empty; ReserveName) and the module's files written and waiting for their move. By their
// path made absolute; the open file whose lock tells others that their writer runs.
std::mutex gHeldGuard;
std::map<std::string, int> gHeld;

std::string HeldKey(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec);
  return ec ? path : absolute.lexically_normal().string();
}

// Keeps fd open (its lock held) for the file at path; one held before for that path is let go.
void Hold(const std::string& path, int fd) {
  std::lock_guard<std::mutex> guard(gHeldGuard);
  auto [it, added] = gHeld.emplace(HeldKey(path), fd);
  if (!added) {
    ::close(it->second);
    it->second = fd;
  }
}

// The open file held for path, no longer held (the caller closes it); -1 when none is.
int TakeHeld(const std::string& path) {
  std::lock_guard<std::mutex> guard(gHeldGuard);
  const auto it = gHeld.find(HeldKey(path));
  if (it == gHeld.end()) return -1;
  const int fd = it->second;
  gHeld.erase(it);
  return fd;
}

void Release(const std::string& path) {
  if (const int fd = TakeHeld(path); fd >= 0) ::close(fd);
}

// What a look at a file of a leftover's kind found.
enum class Writer {
  kGone,     // ours, its writer gone: it was removed
  kRunning,  // being written by a process that runs now (this one or another): it holds the file
  kJustMade, // not held and not marked yet, but made moments ago: its writer may be about to take it
  kMoved,    // the name led to another file, or none, by the time it was looked at: look again
  kNotOurs,  // no file of ours (unmarked and not new, a link, a folder)
  kUnknown,  // ours, but the file system cannot tell whether its writer runs (no locks there)
};

// How long a file that nobody holds and that is not marked is taken for one whose writer is still
// about to take it (between its creation and its lock) rather than for a file in the way.
constexpr std::chrono::seconds kJustMadeFor{2};

bool MadeMomentsAgo(const struct stat& st) {
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const auto made = std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec);
  const auto at = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
  // A change time ahead of the clock (another machine's) is taken as new too.
  return at - made < kJustMadeFor;
}

// Removes the file at path when it is ours and nobody writes it any more. The lock is looked at
// before the mark: a running write holds its file from just after its creation, and marks it only
// once it holds it, so a file held is a running write's whatever its mark, and a file that is
// neither held nor marked yet may be one made a moment ago. The lock is taken before the removal
// and the name checked to lead to the file locked, so that a write that starts meanwhile under the
// same name is never removed.
Writer RemoveIfWriterGone(const std::string& path) {
  struct stat named;
  if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT ? Writer::kMoved : Writer::kNotOurs;
  if (!S_ISREG(named.st_mode)) return Writer::kNotOurs;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Writer::kMoved : Writer::kNotOurs;
  Writer found = Writer::kGone;
  struct stat held;
  char value[8];
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    found = errno == EWOULDBLOCK ? Writer::kRunning : MarkedOurs(path) ? Writer::kUnknown : Writer::kNotOurs;
  } else if (::fstat(fd, &held) != 0 || ::lstat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
             held.st_ino != named.st_ino) {
    found = Writer::kMoved;  // put in place or replaced under the name while it was looked at
  } else if (::fgetxattr(fd, kOursMark, value, sizeof value) < 0) {
    found = MadeMomentsAgo(held) ? Writer::kJustMade : Writer::kNotOurs;
  } else if (::unlink(path.c_str()) != 0) {
    found = Writer::kNotOurs;
  }
  ::close(fd);
  return found;
}

// Refuses a write because of the file in the way: its path into *inTheWay, and the error names it.
// A file another running write holds gives kFileBusyErr, anything else kFileErr.
AIErr InTheWay(const std::string& target, const std::string& file, const std::string& why, std::string* error,
               std::string* inTheWay, AIErr code = kFileErr) {
  if (inTheWay) *inTheWay = file;
  return Failed("file.write", target, code, file + " is in the way: " + why, error);
}

// Whether the link at path (st its own status) may be followed: not when it stands in a folder
// that others may write and that holds their files apart (sticky), and neither this process's user
// nor the folder's owner made it.
bool MayFollow(const std::string& path, const struct stat& st) {
  struct stat folder;
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || st.st_uid == ::geteuid() || st.st_uid == folder.st_uid;
}

// Whether the folders path lies in may be gone through: no folder on the way is reached through a
// link that MayFollow refuses (one in a folder others may write and hold apart, made by another
// user), as the system's own rule for such links would refuse it where it is switched on. Every
// component is looked at, links inside the links' targets too; the refused link goes to *why.
bool FoldersMayBeFollowed(const std::string& path, std::string* why) {
  constexpr int kMostLinks = 40;
  std::error_code ec;
  const fs::path folder = fs::absolute(fs::path(FolderOf(path)), ec);
  if (ec) return true;  // the write itself meets what is wrong with the path
  std::vector<std::string> rest;  // the components still to walk, the next one last
  for (const fs::path& part : folder.relative_path()) rest.push_back(part.string());
  std::reverse(rest.begin(), rest.end());
  fs::path at = folder.root_path();
  for (int links = 0; !rest.empty();) {
    const std::string part = std::move(rest.back());
    rest.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    const fs::path next = at / part;
    struct stat st;
    if (::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      at = next;  // a folder (or nothing yet: the write tells that)
      continue;
    }
    if (++links > kMostLinks) return true;  // the write fails on the loop itself
    if (!MayFollow(next.string(), st)) {
      *why = next.string() + " is a link in a folder others can write, made by another user: it is not followed";
      return false;
    }
    const fs::path to = fs::read_symlink(next, ec);
    if (ec) return true;
    std::vector<std::string> parts;
    for (const fs::path& p : to.relative_path()) parts.push_back(p.string());
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) rest.push_back(*it);
    if (to.is_absolute()) at = to.root_path();
  }
  return true;
}

// The file the link at target leads to, link by link (at most as many as the system follows), into
// *real with its status in *st; false with the reason in *why.
bool FollowLinks(const std::string& target, std::string* real, struct stat* st, std::string* why) {
  constexpr int kMostLinks = 40;
  std::string path = target;
  for (int links = 0;; ++links) {
    if (::lstat(path.c_str(), st) != 0) {
      *why = "it is a link that leads to no file";
      return false;
    }
    if (!S_ISLNK(st->st_mode)) break;
    if (links == kMostLinks) {
      *why = "it is a link that leads through too many links";
      return false;
    }
    if (!MayFollow(path, *st)) {
      *why = path + " is a link in a folder others can write, made by another user: it is not followed";
      return false;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(fs::path(path), ec);
    if (ec) {
      *why = "it is a link that leads to no file";
      return false;
    }
    path = to.is_absolute() ? to.string() : (fs::path(FolderOf(path)) / to).string();
  }
  if (!S_ISREG(st->st_mode)) {
    *why = "it is a link that leads to no file";
    return false;
  }
  *real = path;
  return true;
}

// kNoErr, or the code of the refusal of a write over the plain file at path (st its status) that
// nobody may write: the system refuses this process the write, or no write permission bit is set
// (which the superuser's process would pass over).
AIErr ReadOnlyCode(const std::string& path, const struct stat& st) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    return FileErrorCode(errno);
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? kFileLockedErr : kNoErr;
}

// Where the bytes for target go, into *real: target itself, or, when target is a link that links
// lets be followed, the file it leads to (the link stays a link and the file it names takes the new
// bytes). *mode: the permission bits of the file replaced, -1 when there is none yet. A link
// refused, one that leads nowhere or to anything but a plain file, and a file nobody may write
// refuse the write.
AIErr WhereToWrite(const std::string& target, TargetLink links, std::string* real, int* mode, std::string* error,
                   std::string* inTheWay) {
  *real = target;
  *mode = -1;
  if (std::string why; !FoldersMayBeFollowed(target, &why)) return Failed("file.write", target, kFileErr, why, error);
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return kNoErr;
    return FailedErrno("file.write", target, errno, error);
  }
  if (S_ISLNK(st.st_mode)) {
    if (links == TargetLink::kReplaced) return kNoErr;
    if (links == TargetLink::kRefused)
      return InTheWay(target, target,
                      "a link, and this name is never written through one (remove the link, or write under another name)",
                      error, inTheWay);
    std::string why;
    if (!FollowLinks(target, real, &st, &why) || !FoldersMayBeFollowed(*real, &why))
      return Failed("file.write", target, kFileErr, why, error);
  }
  if (!S_ISREG(st.st_mode)) return kNoErr;
  if (AIErr e = ReadOnlyCode(*real, st); e != kNoErr)
    return Failed("file.write", target, e, *real + " is read-only: it is not replaced", error);
  *mode = static_cast<int>(st.st_mode & 07777);
  return kNoErr;
}

// Makes the file beside target (at beside) new and only for this write: never through a link or
// over a file already standing under that name. A name this process took for the write
// (ReserveName) is used as it is. A leftover of ours whose writer is gone is removed first; while
// another running process writes the same file (or has made its file beside a moment ago and not
// yet taken it), this write waits for it to end (at most kWaitForOtherWriter); anything else there
// refuses the write, told with its name. The open
// descriptor, its lock held, or -1 with the failure in *result.
int CreateBeside(const std::string& target, const std::string& beside, int mode, AIErr* result, std::string* error,
                 std::string* inTheWay) {
  if (const int reserved = TakeHeld(beside); reserved >= 0) {
    if (::ftruncate(reserved, 0) != 0 || (mode >= 0 && ::fchmod(reserved, static_cast<mode_t>(mode)) != 0)) {
      const int err = errno;
      ::close(reserved);
      ::unlink(beside.c_str());
      *result = FailedErrno("file.write", target, err, error);
      return -1;
    }
    return reserved;
  }
  const auto deadline = std::chrono::steady_clock::now() + kWaitForOtherWriter;
  for (;;) {
    // A file that replaces another is made readable by its owner alone until it takes the other's
    // permission bits; a new one takes those of the process (0666 less the umask).
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode >= 0 ? 0600 : 0666);
    if (fd >= 0) {
      HoldForWrite(fd);
      MarkOurs(fd);
      if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(beside.c_str());
        *result = FailedErrno("file.write", target, err, error);
        return -1;
      }
      return fd;
    }
    if (errno != EEXIST) {
      *result = FailedErrno("file.write", target, errno, error);
      return -1;
    }
    const Writer writer = RemoveIfWriterGone(beside);
    if (writer == Writer::kGone || writer == Writer::kMoved) continue;
    if (writer == Writer::kNotOurs) {
      *result = InTheWay(target, beside, "a file this program did not write (move it away and write again)", error,
                         inTheWay);
      return -1;
    }
    if (writer == Writer::kUnknown) {
      *result = InTheWay(target, beside, "a file of this program whose writer this file system cannot tell", error,
                         inTheWay);
      return -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      *result = InTheWay(target, beside, "it is being written by another program that runs now", error, inTheWay,
                         kFileBusyErr);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The folders this process removed the leftovers of before its first write there.
void RemoveLeftoversOnce(const std::string& target) {
  static std::mutex lock;
  static std::set<std::string> done;
  std::error_code ec;
  fs::path folder = fs::absolute(fs::path(FolderOf(target)), ec).lexically_normal();
  if (ec) return;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!done.insert(folder.string()).second) return;
  }
  RemoveLeftovers(folder.string());
}

// The rename over target (with noReplace only into a name nothing stands under: EEXIST gives
// kFileChangedErr), then the folder flushed; source must be flushed already.
AIErr RenameAndFlushFolder(const std::string& source, const std::string& target, std::string* error,
                           bool noReplace = false) {
  if (AIErr e = Injected("file.rename"); e != kNoErr) return Failed("file.rename", target, e, "injected", error);
  if (noReplace) {
    if (const int err = RenameWithoutReplacing(source, target); err != 0)
      return err == EEXIST ? Failed("file.rename", target, kFileChangedErr, "another file was put under the name", error)
                           : FailedErrno("file.rename", target, err, error);
  } else if (::rename(source.c_str(), target.c_str()) != 0) {
    return FailedErrno("file.rename", target, errno, error);
  }
  if (AIErr e = Injected("folder.fsync"); e != kNoErr) return Failed("folder.fsync", target, e, "injected", error);
  if (int err = FlushFolder(FolderOf(target)); err != 0) return FailedErrno("folder.fsync", target, err, error);
  return kNoErr;
}

// The rename of a flushed source over target while target holds what expected says (see
// MoveFileWhole).
AIErr RenameExpecting(const std::string& source, const std::string& target, const os::FileStanding& expected,
                      std::string* error, std::string* inTheWay) {
  AIErr result = kNoErr;
  if (!expected.exists) {
    result = RenameAndFlushFolder(source, target, error, true);
  } else {
    bool held = false;
    if (AIErr e = TakeChangeLock(target, kWaitForOtherWriter, &held); e != kNoErr)
      return InTheWay(target, FolderOf(target), "another program moves a file into this folder", error, inTheWay, e);
    result = StandingAt(target, false) == expected
                 ? RenameAndFlushFolder(source, target, error)
                 : Failed("file.rename", target, kFileChangedErr, "the file under the name was replaced", error);
    ReleaseChangeLock(target);
  }
  if (result == kFileChangedErr && inTheWay) *inTheWay = target;
  return result;
}

// The bytes fill writes, into the file beside real (the file target names, or the one its link
// leads to), then moved over real; mode as WhereToWrite gave it.
AIErr WriteBeside(const std::string& target, const std::string& real, int mode,
                  const std::function<bool(std::FILE*, std::string* why)>& fill, std::string* error,
                  std::string* inTheWay) {
  RemoveLeftoversOnce(real);
  const std::string beside = real + std::string(kWritingSuffix);
  AIErr result = kNoErr;
  const int fd = CreateBeside(target, beside, mode, &result, error, inTheWay);
  if (fd < 0) return result;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int err = errno;
    ::close(fd);
    ::unlink(beside.c_str());
    return FailedErrno("file.write", target, err, error);
  }
  // The bytes, then the file flushed to the disk; any failure removes the file beside.
  std::string why;
  errno = 0;
  bool filled = fill(file, &why);
  int err = errno;
  if (filled && std::fflush(file) != 0) filled = false, err = errno;
  if (!filled) {
    // A reason of the filler's own (a drawing that failed) is no failure of the disk.
    result = why.empty() ? FailedErrno("file.write", target, err ? err : EIO, error)
                         : Failed("file.write", target, kFileErr, why, error);
  } else if (AIErr e = Injected("file.write"); e != kNoErr) {
    result = Failed("file.write", target, e, "injected", error);
  } else if (AIErr f = Injected("file.fsync"); f != kNoErr) {
    result = Failed("file.fsync", target, f, "injected", error);
  } else if (::fsync(fd) != 0) {
    result = FailedErrno("file.fsync", target, errno, error);
  }
  if (result == kNoErr) result = RenameAndFlushFolder(beside, real, error);
  // In place the file is no leftover any more, but for a file the module moves later: that one
  // stays marked and held until its move.
  if (result == kNoErr) {
    if (!IsModuleTempName(NameOf(real))) UnmarkOurs(fd);
    else if (const int held = ::dup(fd); held >= 0) Hold(real, held);
  }
  if (std::fclose(file) != 0 && result == kNoErr) result = FailedErrno("file.write", target, errno, error);
  if (result != kNoErr) ::unlink(beside.c_str());
  return result;
}

// A filler that copies what is left to read of the open file fd; a read that fails fails it.
std::function<bool(std::FILE*, std::string*)> BytesOf(int fd) {
  return [fd](std::FILE* out, std::string*) {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) return true;
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) return false;
    }
  };
}

}  // namespace

AIErr FileErrorCode(int errnum) {
  switch (errnum) {
    case EACCES:
    case EPERM: return kFileLockedErr;
    case EROFS: return kVolumeLockedErr;
    case ENOSPC:
    case EDQUOT: return kDiskFullErr;
    default: return kFileErr;
  }
}

AIErr WriteFileWhole(const std::string& target, const std::function<bool(std::FILE*, std::string* why)>& fill,
                     TargetLink links, std::string* error, std::string* inTheWay) {
  std::string real;
  int mode = -1;
  if (AIErr e = WhereToWrite(target, links, &real, &mode, error, inTheWay); e != kNoErr) return e;
  return WriteBeside(target, real, mode, fill, error, inTheWay);
}

AIErr WriteFileWhole(const std::string& target, std::string_view bytes, TargetLink links, std::string* error,
                     std::string* inTheWay) {
  return WriteFileWhole(
      target, [&](std::FILE* f, std::string*) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
      links, error, inTheWay);
}

AIErr CopyFileWhole(const std::string& source, const std::string& target, TargetLink links, std::string* error,
                    std::string* inTheWay) {
  std::string real;
  int mode = -1;
  if (AIErr e = WhereToWrite(target, links, &real, &mode, error, inTheWay); e != kNoErr) return e;
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailedErrno("file.write", target, errno, error);
  const AIErr result = WriteBeside(target, real, mode, BytesOf(fd), error, inTheWay);
  ::close(fd);
  return result;
}

AIErr MoveFileWhole(const std::string& source, const std::string& target, TargetLink links, std::string* error,
                    std::string* inTheWay, const os::FileStanding* expected) {
  std::string real;
  int mode = -1;
  if (AIErr e = WhereToWrite(target, links, &real, &mode, error, inTheWay); e != kNoErr) return e;
  const int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FailedErrno("file.fsync", target, errno, error);
  AIErr result = kNoErr;
  if (real != target) {
    // A link followed: the file it leads to may be on another file system, which no rename from
    // source's folder reaches. The bytes are written whole beside that file; source then goes.
    if (expected && StandingAt(target, false) != *expected) {
      ::close(fd);
      if (inTheWay) *inTheWay = target;
      return Failed("file.write", target, kFileChangedErr, "the link under the name was replaced", error);
    }
    result = WriteBeside(target, real, mode, BytesOf(fd), error, inTheWay);
    ::close(fd);
    if (result == kNoErr) {
      ::unlink(source.c_str());
      Release(source);
    }
    return result;
  }
  // The file moved in takes the permission bits of the one it replaces.
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) result = FailedErrno("file.write", target, errno, error);
  if (result == kNoErr) {
    if (AIErr e = Injected("file.fsync"); e != kNoErr) result = Failed("file.fsync", target, e, "injected", error);
    else if (::fsync(fd) != 0) result = FailedErrno("file.fsync", target, errno, error);
  }
  if (result == kNoErr)
    result = expected ? RenameExpecting(source, real, *expected, error, inTheWay) : RenameAndFlushFolder(source, real, error);
  // Moved (even when its folder could not be flushed after): in place, no leftover, held no more.
  struct stat st;
  if (result == kNoErr || ::lstat(source.c_str(), &st) != 0) {
    UnmarkOurs(fd);
    Release(source);
  }
  ::close(fd);
  return result;
}

AIErr AppendLineWhole(const std::string& path, std::string_view line, std::string* error, std::string* inTheWay) {
  // Without waiting: a pipe planted under the name would hold the open until a reader came.
  constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (std::string why; !FoldersMayBeFollowed(path, &why)) return Failed("file.write", path, kFileErr, why, error);
  constexpr char kLinkRefused[] = "a link, and this name is never written through one (remove the link)";
  if (struct stat standing; ::lstat(path.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode))
    return InTheWay(path, path, S_ISLNK(standing.st_mode) ? kLinkRefused : "no plain file", error, inTheWay);
  bool made = false;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    made = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags);  // another process made it meanwhile
  }
  if (fd < 0) {
    if (errno == ELOOP) return InTheWay(path, path, kLinkRefused, error, inTheWay);
    return FailedErrno("file.write", path, errno, error);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return InTheWay(path, path, "no plain file", error, inTheWay);
  }
  std::string bytes;
  char last = '\n';
  if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') bytes.push_back('\n');
  bytes.append(line);
  bytes.push_back('\n');
  AIErr result = kNoErr;
  if (AIErr e = Injected("file.write"); e != kNoErr) {
    result = Failed("file.write", path, e, "injected", error);
  } else {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        result = FailedErrno("file.write", path, n < 0 ? errno : EIO, error);
        // What went out of this entry is cut off again.
        struct stat now;
        if (::fstat(fd, &now) == 0 && now.st_size > st.st_size) ::ftruncate(fd, st.st_size);
        break;
      }
      at += static_cast<std::size_t>(n);
    }
  }
  if (result == kNoErr) {
    if (AIErr e = Injected("file.fsync"); e != kNoErr) result = Failed("file.fsync", path, e, "injected", error);
    else if (::fsync(fd) != 0) result = FailedErrno("file.fsync", path, errno, error);
  }
  if (result == kNoErr && made) {
    if (int err = FlushFolder(FolderOf(path)); err != 0) result = FailedErrno("folder.fsync", path, err, error);
  }
  ::close(fd);
  return result;
}

os::FileStanding StandingAt(const std::string& path, bool followLink) {
  os::FileStanding standing;
  struct stat st;
  if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return standing;
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  standing.exists = true;
  standing.device = static_cast<std::uint64_t>(st.st_dev);
  standing.file = static_cast<std::uint64_t>(st.st_ino);
  standing.size = static_cast<std::int64_t>(st.st_size);
  standing.writtenNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec;
  standing.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNsPerSecond + st.st_ctim.tv_nsec;
  return standing;
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

AIErr ReadOnlyTarget(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kNoErr;
  return ReadOnlyCode(target, st);
}

std::string WhatStandsAt(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string beside = path + std::string(kWritingSuffix);
  if (::lstat(beside.c_str(), &st) == 0) return beside;
  return {};
}

bool IsLeftoverName(std::string_view name) {
  if (name.ends_with(kWritingSuffix)) {
    const std::string_view stem = name.substr(0, name.size() - kWritingSuffix.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string ext(stem.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::string_view known : kWrittenExtensions)
      if (ext == known) return true;
    return false;
  }
  return IsModuleTempName(name);
}

int RemoveLeftovers(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    if (!IsLeftoverName(path.filename().string())) continue;
    // Ours (marked, a plain file) and left by a write that runs no more.
    if (RemoveIfWriterGone(path.string()) != Writer::kGone) continue;
    ++removed;
    if (HostApp* app = HostApp::Current()) app->journal.Record("file.leftover " + path.string() + " removed");
  }
  return removed;
}

namespace {

// RemoveIfWriterGone, a file made moments ago given its time: looked at again until its writer holds
// it or marks it, or until it is no longer new (then it is no running write's: a leftover of a write
// killed before its mark, or a file of someone else's, which the caller names).
Writer LookGivingTime(const std::string& path) {
  Writer writer = RemoveIfWriterGone(path);
  const auto deadline = std::chrono::steady_clock::now() + kJustMadeFor + std::chrono::milliseconds(100);
  while (writer == Writer::kJustMade && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    writer = RemoveIfWriterGone(path);
  }
  return writer == Writer::kJustMade ? Writer::kNotOurs : writer;
}

}  // namespace

Reservation ReserveName(const std::string& path, std::string* standing) {
  const std::string beside = path + std::string(kWritingSuffix);
  constexpr int kMostAttempts = 8;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
      const Writer writer = LookGivingTime(path);
      if (writer == Writer::kGone || writer == Writer::kMoved) continue;
      if (writer == Writer::kRunning) return Reservation::kInUse;
      if (standing) *standing = path;
      return Reservation::kTaken;
    }
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      // A folder that takes no files: the write that follows fails and tells why.
      if (errno != EEXIST) return Reservation::kReserved;
      const Writer writer = LookGivingTime(beside);
      if (writer == Writer::kGone || writer == Writer::kMoved) continue;
      if (writer == Writer::kRunning) return Reservation::kInUse;
      if (standing) *standing = beside;
      return Reservation::kTaken;
    }
    HoldForWrite(fd);
    MarkOurs(fd);
    // Another process put its file under the name between the look and the file made beside it.
    if (::lstat(path.c_str(), &st) == 0) {
      ::unlink(beside.c_str());
      ::close(fd);
      continue;
    }
    Hold(beside, fd);
    return Reservation::kReserved;
  }
  return Reservation::kInUse;
}

namespace {

// The change locks this thread holds, by folder: the open folder (-1 when it could not be locked)
// and how often it is held.
struct ChangeLockHeld {
  int fd = -1;
  int count = 0;
};
thread_local std::map<std::string, ChangeLockHeld> tChangeLocks;

// Tries to take a lock on *fd (attempt: true when taken) until wait has passed, pausing 1 ms, then
// twice as long each time up to 16 ms. Taken: kNoErr, *held true. A failure that busy does not
// call another holder's (errno read right after attempt) leaves nothing to guard with: kNoErr,
// *fd closed and -1, as when *fd was -1 already. Held by another all the wait long: kFileBusyErr,
// *fd closed, and the journal notes what + key + " busy".
template <class Attempt, class Busy>
AIErr WaitForLock(int* fd, std::chrono::milliseconds wait, const char* what, const std::string& key, bool* held,
                  Attempt attempt, Busy busy) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (auto pause = std::chrono::milliseconds(1); *fd >= 0; pause = std::min(pause * 2, std::chrono::milliseconds(16))) {
    if (attempt()) {
      *held = true;
      return kNoErr;
    }
    if (!busy()) {
      ::close(*fd);
      *fd = -1;
      return kNoErr;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(*fd);
      if (HostApp* app = HostApp::Current()) app->journal.Record(what + key + " busy");
      return kFileBusyErr;
    }
    std::this_thread::sleep_for(pause);
  }
  return kNoErr;
}

}  // namespace

AIErr TakeChangeLock(const std::string& path, std::chrono::milliseconds wait, bool* held) {
  const std::string key = HeldKey(FolderOf(path));
  if (auto it = tChangeLocks.find(key); it != tChangeLocks.end()) {
    ++it->second.count;
    *held = it->second.fd >= 0;
    return kNoErr;
  }
  *held = false;
  int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (AIErr e = WaitForLock(
          &fd, wait, "file.changeLock ", key, held, [&fd] { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; },
          [] { return errno == EWOULDBLOCK || errno == EINTR; });
      e != kNoErr)
    return e;
  tChangeLocks[key] = {fd, 1};
  return kNoErr;
}

void ReleaseChangeLock(const std::string& path) {
  const auto it = tChangeLocks.find(HeldKey(FolderOf(path)));
  if (it == tChangeLocks.end() || --it->second.count > 0) return;
  if (it->second.fd >= 0) ::close(it->second.fd);
  tChangeLocks.erase(it);
}

namespace {

// The file locks this thread holds, by the file's key: the bound socket (-1 when nothing could
// guard) and how often it is held.
thread_local std::map<std::string, ChangeLockHeld> tFileLocks;

// The file's full path with its folder's links resolved, so that two names of one file meet.
std::string FileLockKey(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec).lexically_normal();
  if (ec) return path;
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
  return ec ? absolute.string() : (folder / absolute.filename()).string();
}

// A name in the abstract socket space for key: only one socket of the machine's processes can be
// bound to it, and it is let go when that socket closes, with its process if need be. The key is
// hashed (FNV-1a, the same in every build) to fit the address.
sockaddr_un FileLockAddress(const std::string& key, socklen_t* length) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ULL;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  char name[64];
  const int n = std::snprintf(name, sizeof name, "qavi-file-guard-%016llx-%zu", static_cast<unsigned long long>(hash),
                              key.size());
  std::memcpy(address.sun_path + 1, name, static_cast<std::size_t>(n));  // sun_path[0] stays 0: abstract
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(n));
  return address;
}

}  // namespace

AIErr TakeFileLock(const std::string& path, std::chrono::milliseconds wait, bool* held) {
  const std::string key = FileLockKey(path);
  if (auto it = tFileLocks.find(key); it != tFileLocks.end()) {
    ++it->second.count;
    *held = it->second.fd >= 0;
    return kNoErr;
  }
  *held = false;
  socklen_t length = 0;
  const sockaddr_un address = FileLockAddress(key, &length);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (AIErr e = WaitForLock(
          &fd, wait, "file.fileLock ", key, held,
          [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0; },
          [] { return errno == EADDRINUSE; });
      e != kNoErr)
    return e;
  tFileLocks[key] = {fd, 1};
  return kNoErr;
}

void ReleaseFileLock(const std::string& path) {
  const auto it = tFileLocks.find(FileLockKey(path));
  if (it == tFileLocks.end() || --it->second.count > 0) return;
  if (it->second.fd >= 0) ::close(it->second.fd);
  tFileLocks.erase(it);
}

void ForgetFile(const std::string& path) {
  Release(path);
  const std::string beside = path + std::string(kWritingSuffix);
  if (const int fd = TakeHeld(beside); fd >= 0) {
    ::unlink(beside.c_str());
    ::close(fd);
  }
}

}  // namespace host
