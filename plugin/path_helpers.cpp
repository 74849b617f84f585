/*
 * Wraps the platform's path resolution and file copy: full paths are capped at 299 characters and
 * written into the caller's buffer, with "~" written on any failure.
 */
#include "plugin/path_helpers.h"

#include <string>

#include "plugin/strings.h"
#include "platform/win/services.h"

namespace {
constexpr std::size_t kMaxPathChars = 299;
}

void MakeFullPath(std::span<char> out, std::string_view relative, std::string_view base) {
  if (out.empty()) return;
  std::string full;
  // A longer result, or one CopyUtf8Bounded does not copy into out, falls through to "~".
  if (os::GetFullPath(base, relative, kMaxPathChars, &full) && full.size() < kMaxPathChars + 1 &&
      CopyUtf8Bounded(out, full))
    return;
  out[0] = '~';
  if (out.size() > 1) out[1] = '\0';
}

int CopyFileBetweenPaths(std::string_view source, std::string_view target) {
  if (source.empty() || target.empty()) return 0;
  return os::CopyFile(source, target, false) ? 1 : 0;
}
