#include "host/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "host/host_app.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// When this process started, as file times count: files last written before it are not being
// written by anyone running now.
const fs::file_time_type kWholeFileProcessStart = fs::file_time_type::clock::now();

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
// stopped write left there refuses the next write of its target until it is moved away.
constexpr char kOursMark[] = "user.qavi7.unfinished";

void MarkOurs(int fd) { ::fsetxattr(fd, kOursMark, "1", 1, 0); }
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

// Whether a file last written at that time is no write of a process running now.
bool WrittenBeforeStart(const std::string& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(fs::path(path), ec);
  return !ec && written < kWholeFileProcessStart;
}

// Where the bytes for target go, into *real: target itself, or, when target is a link, the file
// it leads to (the link stays a link and the file it names takes the new bytes). A link that leads
// nowhere, or to anything but a plain file, is refused: writing there would make a file where
// whoever made the link chose. *mode: the permission bits of the file replaced, -1 when there is
// none yet.
AIErr WhereToWrite(const std::string& target, std::string* real, int* mode, std::string* error) {
  *real = target;
  *mode = -1;
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return kNoErr;
    return FailedErrno("file.write", target, errno, error);
  }
  if (S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (!::realpath(target.c_str(), resolved) || ::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode))
      return Failed("file.write", target, kFileErr, "it is a link that leads to no file", error);
    *real = resolved;
  }
  if (S_ISREG(st.st_mode)) *mode = static_cast<int>(st.st_mode & 07777);
  return kNoErr;
}

// Makes the file beside target (at beside) new and only for this write: never through a link or
// over a file already standing under that name. A leftover of ours that no running write owns is
// removed first; anything else there refuses the write, told with its name. The open descriptor,
// or -1 with the failure in *result.
int CreateBeside(const std::string& target, const std::string& beside, int mode, AIErr* result, std::string* error) {
  for (int attempt = 0;; ++attempt) {
    // A file that replaces another is made readable by its owner alone until it takes the other's
    // permission bits; a new one takes those of the process (0666 less the umask).
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode >= 0 ? 0600 : 0666);
    if (fd >= 0) {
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
    if (errno != EEXIST || attempt > 0) {
      *result = FailedErrno("file.write", target, errno, error);
      return -1;
    }
    if (!MarkedOurs(beside)) {
      *result = Failed("file.write", target, kFileErr,
                       beside + " is in the way: a file this program did not write (move it away and write again)", error);
      return -1;
    }
    if (!WrittenBeforeStart(beside)) {
      *result = Failed("file.write", target, kFileErr, "it is being written by another program that runs now", error);
      return -1;
    }
    ::unlink(beside.c_str());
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

// The rename over target, then the folder flushed; source must be flushed already.
AIErr RenameAndFlushFolder(const std::string& source, const std::string& target, std::string* error) {
  if (AIErr e = Injected("file.rename"); e != kNoErr) return Failed("file.rename", target, e, "injected", error);
  if (::rename(source.c_str(), target.c_str()) != 0) return FailedErrno("file.rename", target, errno, error);
  if (AIErr e = Injected("folder.fsync"); e != kNoErr) return Failed("folder.fsync", target, e, "injected", error);
  if (int err = FlushFolder(FolderOf(target)); err != 0) return FailedErrno("folder.fsync", target, err, error);
  return kNoErr;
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
                     std::string* error) {
  std::string real;
  int mode = -1;
  if (AIErr e = WhereToWrite(target, &real, &mode, error); e != kNoErr) return e;
  RemoveLeftoversOnce(real);
  const std::string beside = real + std::string(kWritingSuffix);
  AIErr result = kNoErr;
  const int fd = CreateBeside(target, beside, mode, &result, error);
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
  // In place the file is no leftover any more, but for a file the module moves later.
  if (result == kNoErr && !IsModuleTempName(NameOf(real))) UnmarkOurs(fd);
  if (std::fclose(file) != 0 && result == kNoErr) result = FailedErrno("file.write", target, errno, error);
  if (result != kNoErr) ::unlink(beside.c_str());
  return result;
}

AIErr WriteFileWhole(const std::string& target, std::string_view bytes, std::string* error) {
  return WriteFileWhole(
      target, [&](std::FILE* f, std::string*) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
      error);
}

AIErr MoveFileWhole(const std::string& source, const std::string& target, std::string* error) {
  std::string real;
  int mode = -1;
  if (AIErr e = WhereToWrite(target, &real, &mode, error); e != kNoErr) return e;
  const int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FailedErrno("file.fsync", target, errno, error);
  // The file moved in takes the permission bits of the one it replaces.
  AIErr result = mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0 ? FailedErrno("file.write", target, errno, error)
                                                                            : kNoErr;
  if (result == kNoErr) {
    if (AIErr e = Injected("file.fsync"); e != kNoErr) result = Failed("file.fsync", target, e, "injected", error);
    else if (::fsync(fd) != 0) result = FailedErrno("file.fsync", target, errno, error);
  }
  if (result == kNoErr) result = RenameAndFlushFolder(source, real, error);
  if (result == kNoErr) UnmarkOurs(fd);
  ::close(fd);
  return result;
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

void MarkUnfinished(const std::string& path) {
  if (!IsModuleTempName(NameOf(path))) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) MarkOurs(fd);
  ::close(fd);
}

int RemoveLeftovers(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    if (!IsLeftoverName(path.filename().string())) continue;
    // Ours (marked, a plain file) and left by no write that runs now.
    if (!MarkedOurs(path.string()) || !WrittenBeforeStart(path.string())) continue;
    std::error_code fileEc;
    if (!fs::remove(path, fileEc) || fileEc) continue;
    ++removed;
    if (HostApp* app = HostApp::Current()) app->journal.Record("file.leftover " + path.string() + " removed");
  }
  return removed;
}

}  // namespace host
