// The Win32-like services of platform/win/services.h.
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "host/host_app.h"
#include "host/ui/toolkit_internal.h"
#include "host/whole_file.h"
#include "platform/win/services.h"

namespace os {

using host::toolkit::State;

// Hooks are kept newest first, because each install puts its record at the front. The handle is
// the record's own address, which stays valid while the list owns the record.
HookHandle InstallMessageHook(HookProc proc) {
  auto* s = State();
  if (!s || !proc) return nullptr;
  auto rec = std::make_unique<HookRecord>();
  rec->proc = proc;
  HookHandle h = rec.get();
  s->hooks.insert(s->hooks.begin(), std::move(rec));
  ++s->hookInstalls;
  if (auto* app = host::HostApp::Current()) app->journal.Record("hook.install");
  return h;
}

// The record is found by its address; an unknown or already removed handle returns false and
// leaves the removal count unchanged.
bool RemoveMessageHook(HookHandle hook) {
  auto* s = State();
  if (!s || !hook) return false;
  auto it = std::find_if(s->hooks.begin(), s->hooks.end(), [&](auto& p) { return p.get() == hook; });
  if (it == s->hooks.end()) return false;
  s->hooks.erase(it);
  ++s->hookRemovals;
  if (auto* app = host::HostApp::Current()) app->journal.Record("hook.remove");
  return true;
}

// The host starts a chain with a null handle: the newest hook is called first.
std::intptr_t CallNextHook(HookHandle hook, int code, bool removing, ui::Message* message) {
  auto* s = State();
  if (!s) return 0;
  // next indexes the hook to call: 0 for a null handle, otherwise the one after the given hook.
  // With hooks [C, B, A], C being the newest, a call made from B reaches A. An unknown handle, or
  // a call past the last hook, returns 0 without calling anything.
  std::size_t next = 0;
  if (hook) {
    auto it = std::find_if(s->hooks.begin(), s->hooks.end(), [&](auto& p) { return p.get() == hook; });
    if (it == s->hooks.end()) return 0;
    next = static_cast<std::size_t>(it - s->hooks.begin()) + 1;
  }
  if (next >= s->hooks.size()) return 0;
  return s->hooks[next]->proc(code, removing, message);
}

// Fixed values for the headless screen; a metric outside the switch gives 0.
std::int32_t GetMetric(Metric metric) {
  switch (metric) {
    case Metric::kScreenWidth: return 1920;
    case Metric::kScreenHeight: return 1080;
    case Metric::kEdgeWidth: return 2;
    case Metric::kVScrollWidth: return 17;
  }
  return 0;
}

// Registry entries live in one map keyed by "keyPath|valueName"; a missing entry returns false and
// leaves value untouched.
bool ReadRegistryString(std::string_view keyPath, std::string_view valueName, std::u16string* value) {
  auto* s = State();
  if (!s) return false;
  auto it = s->registry.find(std::string(keyPath) + "|" + std::string(valueName));
  if (it == s->registry.end()) return false;
  *value = it->second;
  return true;
}

// A value with no recorded type is reported as a string; for types other than string and
// expand-string the text is cleared, so only the type comes back.
bool ReadRegistryValue(std::string_view keyPath, std::string_view valueName, RegistryType* type,
                       std::u16string* value) {
  auto* s = State();
  if (!s) return false;
  const std::string key = std::string(keyPath) + "|" + std::string(valueName);
  auto it = s->registry.find(key);
  if (it == s->registry.end()) return false;
  auto t = s->registryTypes.find(key);
  *type = t == s->registryTypes.end() ? RegistryType::kString : t->second;
  if (*type == RegistryType::kString || *type == RegistryType::kExpandString) *value = it->second;
  else value->clear();
  return true;
}

// Each call is recorded in shellCalls and the journal. The result is taken from the front of the
// queue of scripted results, and once that queue is empty from the single shellResult. A queue of
// {5, 2} gives 5, then 2, then shellResult.
std::intptr_t ShellExecute(std::u16string_view verb, std::u16string_view file, std::u16string_view parameters) {
  auto* s = State();
  if (!s) return 0;
  host::toolkit::ShellCall call{host::ToUtf8(std::u16string(verb)), host::ToUtf8(std::u16string(file)),
                                host::ToUtf8(std::u16string(parameters))};
  if (auto* app = host::HostApp::Current()) app->journal.Record("shell " + call.verb + " " + call.file);
  s->shellCalls.push_back(std::move(call));
  if (!s->shellResults.empty()) {
    const std::intptr_t result = s->shellResults.front();
    s->shellResults.erase(s->shellResults.begin());
    return result;
  }
  return s->shellResult;
}

namespace {

// One iconv call converts the whole input into a buffer of four bytes per input byte plus 16; 10
// input bytes give 56. Any iconv failure returns false and leaves out untouched.
bool Iconv(const char* to, const char* from, std::string_view in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buf(in.size() * 4 + 16, '\0');
  // iconv takes a non-const input pointer, so the input is copied into a local string first.
  std::string src(in);
  char* ip = src.data();
  std::size_t il = src.size();
  char* op = buf.data();
  std::size_t ol = buf.size();
  const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return false;
  // ol is the unused tail of the buffer: if 30 of the 56 bytes were written, ol is 26 and the
  // buffer shrinks to 30.
  buf.resize(buf.size() - ol);
  *out = std::move(buf);
  return true;
}

}  // namespace

// Only UTF-8 and Shift JIS are handled; Shift JIS goes through iconv's CP932 into UTF-8 and then
// to UTF-16. Any other code page, or a failed conversion, returns false with out empty.
bool MultiByteToUtf16(std::uint32_t codePage, std::string_view bytes, std::u16string* out) {
  out->clear();
  std::string utf8;
  if (codePage == kCodePageUtf8) utf8 = bytes;
  else if (codePage != kCodePageShiftJis || !Iconv("UTF-8", "CP932", bytes, &utf8)) return false;
  return host::Utf8ToUtf16(utf8, out);
}

// The text always goes to UTF-8 first; Shift JIS is then converted from it, and any other code
// page returns false. A failed conversion leaves out empty, since it was cleared above.
bool Utf16ToMultiByte(std::uint32_t codePage, std::u16string_view text, std::string* out) {
  out->clear();
  std::string utf8;
  if (!host::Utf16ToUtf8(std::u16string(text), &utf8)) return false;
  if (codePage == kCodePageUtf8) {
    *out = std::move(utf8);
    return true;
  }
  return codePage == kCodePageShiftJis && Iconv("CP932", "UTF-8", utf8, out);
}

namespace {
// An injected fault of a file operation ("file.copy", "file.replace"), recorded in the journal.
bool FileFaultInjected(const char* op, std::string_view target) {
  // Faults are consulted only while a host runs; any result from Check other than kNoErr counts as
  // injected.
  host::HostApp* app = host::HostApp::Current();
  if (!app || app->faults.Check(op) == kNoErr) return false;
  app->journal.Record(std::string(op) + " " + std::string(target) + " failed: injected");
  return true;
}
}  // namespace

bool CopyFile(std::string_view source, std::string_view target, bool failIfExists) {
  namespace fs = std::filesystem;
  // The fault check comes before any filesystem access, so an injected failure touches neither
  // path. A source that is not a regular file fails, and with failIfExists the copy goes on only
  // when WhatStandsAt reports nothing at the target.
  if (FileFaultInjected("file.copy", target)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(source), ec)) return false;
  if (failIfExists && !host::WhatStandsAt(std::string(target)).empty()) return false;
  return host::CopyFileWhole(std::string(source), std::string(target), host::TargetLink::kRefused) == kNoErr;
}

FileStanding LookAtFile(std::string_view path, bool followLink) {
  return host::StandingAt(std::string(path), followLink);
}

bool MoveFile(std::string_view source, std::string_view target) {
  // Never over a file standing under target, even one another process puts there meanwhile.
  return host::RenameWithoutReplacing(std::string(source), std::string(target)) == 0;
}

// Maps the os link policy to the host's; kRefused and any value outside the named cases give
// kRefused.
static host::TargetLink HostLinks(TargetLink link) {
  switch (link) {
    case TargetLink::kWrittenThrough: return host::TargetLink::kWrittenThrough;
    case TargetLink::kReplaced: return host::TargetLink::kReplaced;
    case TargetLink::kRefused: break;
  }
  return host::TargetLink::kRefused;
}

bool ReplaceFile(std::string_view source, std::string_view target, TargetLink link, AIErr* failure,
                 std::string* inTheWay, const FileStanding* expected) {
  namespace fs = std::filesystem;
  // failure starts as kFileErr so the fault and not-a-file returns report a file error; it holds
  // the real result only once MoveFileWhole has run.
  if (failure) *failure = kFileErr;
  if (inTheWay) inTheWay->clear();
  if (FileFaultInjected("file.replace", target)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(source), ec)) return false;
  const AIErr e =
      host::MoveFileWhole(std::string(source), std::string(target), HostLinks(link), nullptr, inTheWay, expected);
  if (failure) *failure = e;
  return e == kNoErr;
}

bool WriteWholeFile(std::string_view path, std::string_view bytes, AIErr* failure, std::string* inTheWay) {
  // Whole-file writes always write through a link at the target instead of replacing it.
  const AIErr e = host::WriteFileWhole(std::string(path), bytes, host::TargetLink::kWrittenThrough, nullptr, inTheWay);
  if (failure) *failure = e;
  return e == kNoErr;
}

// fill's bool becomes the host callback's result; the host's text parameter is ignored.
AIErr WriteWholeFileFrom(std::string_view path, const std::function<bool(std::FILE*)>& fill, TargetLink link) {
  return host::WriteFileWhole(
      std::string(path), [&](std::FILE* stream, std::string*) { return fill(stream); }, HostLinks(link));
}

AIErr AppendLineToFile(std::string_view path, std::string_view line, std::string* inTheWay) {
  return host::AppendLineWhole(std::string(path), line, nullptr, inTheWay);
}

AIErr FileWriteRefusal(std::string_view path) { return host::ReadOnlyTarget(std::string(path)); }

std::string WhatStandsAt(std::string_view path) { return host::WhatStandsAt(std::string(path)); }

int RemoveLeftoverFiles(std::string_view folder) { return host::RemoveLeftovers(std::string(folder)); }

NameReservation ReserveFileName(std::string_view path, std::string* standing) {
  // kTaken and any unlisted value map to kTaken.
  switch (host::ReserveName(std::string(path), standing)) {
    case host::Reservation::kReserved: return NameReservation::kReserved;
    case host::Reservation::kInUse: return NameReservation::kInUse;
    case host::Reservation::kTaken: break;
  }
  return NameReservation::kTaken;
}

namespace {

// Takes a guard through the host's lock take: true unless another holds it all the wait long
// (*failure then tells why). Where nothing can guard, the change goes on unguarded (true).
bool TakeGuard(AIErr (*take)(const std::string&, std::chrono::milliseconds, bool*), std::string_view path,
               std::uint32_t waitMs, AIErr* failure) {
  bool held = false;
  // Success is judged only on the error the take returns; that error is also passed back through
  // failure.
  const AIErr e = take(std::string(path), std::chrono::milliseconds(waitMs), &held);
  if (failure) *failure = e;
  return e == kNoErr;
}

}  // namespace

bool TakeChangeGuard(std::string_view path, std::uint32_t waitMs, AIErr* failure) {
  return TakeGuard(host::TakeChangeLock, path, waitMs, failure);
}

// Releases the lock that TakeChangeGuard took for the same path.
void LetGoChangeGuard(std::string_view path) { host::ReleaseChangeLock(std::string(path)); }

bool TakeFileGuard(std::string_view path, std::uint32_t waitMs, AIErr* failure) {
  return TakeGuard(host::TakeFileLock, path, waitMs, failure);
}

// Releases the lock that TakeFileGuard took for the same path.
void LetGoFileGuard(std::string_view path) { host::ReleaseFileLock(std::string(path)); }

bool DeleteFile(std::string_view path) {
  // The host forgets the file before removing it, even if the removal then fails.
  host::ForgetFile(std::string(path));
  std::error_code ec;
  // True only when remove deleted something and reported no error; a missing path gives false.
  return std::filesystem::remove(std::filesystem::path(path), ec) && !ec;
}

bool GetFullPath(std::string_view base, std::string_view relative, std::size_t maxChars, std::string* full) {
  namespace fs = std::filesystem;
  const fs::path b(base), r(relative);
  // base must be absolute. An absolute relative replaces it, and the join is normalized lexically
  // without touching the disk, so "/a/b" with "../c" gives "/a/c".
  if (!b.is_absolute()) return false;
  const fs::path joined = (r.is_absolute() ? r : b / r).lexically_normal();
  std::string text = joined.string();
  // A trailing separator left by "dir/." or "dir/.." is dropped, as a full path names no folder slot.
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  std::u16string units;
  // maxChars counts UTF-16 units, not bytes. Invalid UTF-8 or a path that is too long returns
  // false and leaves full untouched.
  if (!host::Utf8ToUtf16(text, &units) || units.size() > maxChars) return false;
  *full = std::move(text);
  return true;
}

}  // namespace os
