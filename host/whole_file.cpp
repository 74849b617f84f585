#include "host/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  RemoveLeftoversOnce(target);
  const std::string beside = target + std::string(kWritingSuffix);
  const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FailedErrno("file.write", target, errno, error);
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int err = errno;
    ::close(fd);
    ::unlink(beside.c_str());
    return FailedErrno("file.write", target, err, error);
  }
  // The bytes, then the file flushed to the disk and closed; any failure removes the file beside.
  std::string why;
  errno = 0;
  bool filled = fill(file, &why);
  int err = errno;
  if (filled && std::fflush(file) != 0) filled = false, err = errno;
  AIErr result = kNoErr;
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
  if (std::fclose(file) != 0 && result == kNoErr) result = FailedErrno("file.write", target, errno, error);
  if (result == kNoErr) result = RenameAndFlushFolder(beside, target, error);
  if (result != kNoErr) ::unlink(beside.c_str());
  return result;
}

AIErr WriteFileWhole(const std::string& target, std::string_view bytes, std::string* error) {
  return WriteFileWhole(
      target, [&](std::FILE* f, std::string*) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
      error);
}

AIErr MoveFileWhole(const std::string& source, const std::string& target, std::string* error) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailedErrno("file.fsync", target, errno, error);
  AIErr result = Injected("file.fsync");
  if (result != kNoErr) result = Failed("file.fsync", target, result, "injected", error);
  else if (::fsync(fd) != 0) result = FailedErrno("file.fsync", target, errno, error);
  ::close(fd);
  return result != kNoErr ? result : RenameAndFlushFolder(source, target, error);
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
  // "~qavi-" word "-" number ".tmp"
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

int RemoveLeftovers(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    if (!IsLeftoverName(path.filename().string())) continue;
    std::error_code fileEc;
    if (!fs::is_regular_file(fs::symlink_status(path, fileEc))) continue;
    const auto written = fs::last_write_time(path, fileEc);
    if (fileEc || written >= kWholeFileProcessStart) continue;
    if (!fs::remove(path, fileEc) || fileEc) continue;
    ++removed;
    if (HostApp* app = HostApp::Current()) app->journal.Record("file.leftover " + path.string() + " removed");
  }
  return removed;
}

}  // namespace host
