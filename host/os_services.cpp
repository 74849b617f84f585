// The operating-system services of platform/win/os.h, answered by the running host.
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "host/host_app.h"
#include "platform/win/os.h"

namespace os {

void DebugOutput(const char* text) {
  // A null text is recorded as an empty line; with no running host the text is dropped.
  if (auto* app = host::HostApp::Current()) app->debugOutput.emplace_back(text ? text : "");
}

bool IsKeyDown(Key key) {
  auto* app = host::HostApp::Current();
  return app && app->keysDown.count(static_cast<int>(key)) != 0;
}

bool GetEnvironment(const char* name, std::string* value) {
  auto* app = host::HostApp::Current();
  if (!name) return false;
  // USERPROFILE is answered from the host's configured home folder instead of the process
  // environment; every other name falls through to getenv.
  if (app && std::string(name) == "USERPROFILE") {
    *value = app->Options().home.string();
    return true;
  }
  const char* v = std::getenv(name);
  if (!v) return false;
  *value = v;
  return true;
}

void DispatchPendingMessages() {
  auto* app = host::HostApp::Current();
  if (!app) return;
  // Each call counts one pump and journals the running count.
  app->journal.Record("pump " + std::to_string(++app->events.messagePumps));
}

void ShowInFileManager(const char* path) {
  auto* app = host::HostApp::Current();
  if (!app || !path) return;
  // Recorded as the one argument it would be given.
  app->events.shownInFileManager.emplace_back(path);
  app->journal.Record(std::string("file-manager ") + path);
}

static_assert(sizeof(off_t) >= sizeof(std::int64_t), "stream positions beyond 2 GiB need a 64-bit off_t");

std::int64_t TellFile(std::FILE* stream) {
  if (!stream) return -1;
  const off_t at = ftello(stream);
  // Any negative ftello result is reported as -1.
  return at < 0 ? -1 : static_cast<std::int64_t>(at);
}

bool SeekFile(std::FILE* stream, std::int64_t offset) {
  if (!stream || offset < 0) return false;
  return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::FILE* OpenRegularFileToRead(const char* path) {
  if (!path) return nullptr;
  // Without waiting: a pipe with no writer would hold the open until one came.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  const int flags = fcntl(fd, F_GETFL);
  // Once the file is known to be regular, O_NONBLOCK is cleared so later reads block normally; any
  // failure closes the descriptor.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, "rb");
  // On success the stream owns the descriptor, and fclose releases it.
  if (!stream) close(fd);
  return stream;
}

}  // namespace os
