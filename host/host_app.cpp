/*
 * Implements the host application's shared services: a journal, fault injection, a ledger of
 * memory blocks, the suite registry with use counts, JSON preferences, a scripted user and the
 * HostApp that ties them together. The constructor prepares the settings folder, removes what
 * interrupted writes left behind, loads preferences (moving an unreadable file aside) and
 * registers the suites. SavePreferences merges this session's changes into the file on disk while
 * holding a change lock. Problems collects leaks, held suites, unbalanced contexts and leftover
 * answers for a test to check. The UTF helpers convert between UTF-8 and UTF-16.
 */
#include "host/host_app.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "host/doc/documents.h"
#include "platform/suites/notifier.h"
#include "host/panels.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "host/whole_file.h"
#include "platform/win/services.h"

namespace host {

// rfind with position 0 matches the prefix only at the start of an entry. The result is the index
// of the first matching entry at or after from, or -1 if there is none.
long Journal::Find(const std::string& prefix, std::size_t from) const {
  for (std::size_t i = from; i < entries_.size(); ++i)
    if (entries_[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
  return -1;
}

namespace {

// The names of the operations ever counted, numbered in the order they came; shared by every
// injector of the process (a host in a test, a benchmark's hosts).
class OpNames {
 public:
  // A function-local static, so the process has one table, built on first use.
  static OpNames& Get() {
    static OpNames names;
    return names;
  }
  // The number of the name family + key, and the name (which stays where it is).
  std::pair<std::uint32_t, const std::string*> Intern(std::string_view family, std::string_view key) {
    std::string name;
    name.reserve(family.size() + key.size());
    name.append(family).append(key);
    std::lock_guard lock(mutex_);
    // A new name takes the next number, names_.size(), so numbers run 0, 1, 2 in order of first
    // appearance. A name seen before keeps its number.
    auto [it, added] = numbers_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
    // Keys in unordered_map nodes keep their address when the table rehashes, so the pointers
    // stored in names_ remain valid.
    if (added) names_.push_back(&it->first);
    return {it->second, &it->first};
  }
  // The number of name; -1 when it was never interned.
  std::int64_t Find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = numbers_.find(name);
    return it == numbers_.end() ? -1 : it->second;
  }
  const std::string& Name(std::uint32_t op) const {
    std::lock_guard lock(mutex_);
    // op must be a number that Intern returned.
    return *names_[op];
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::uint32_t> numbers_;  // nodes never move: names_ points into them
  std::vector<const std::string*> names_;
};

// Whether name is family followed by key.
bool NameIs(const std::string& name, const char* family, const char* key) {
  const std::size_t n = std::strlen(family);
  // For example, "font.name:Arial" matches family "font.name:" with key "Arial". The strcmp makes
  // the key part match to its end.
  return name.compare(0, n, family) == 0 && std::strcmp(name.c_str() + n, key) == 0;
}

}  // namespace

void FaultInjector::Fail(const std::string& op, AIErr code, int onCall) {
  // The fault is interned under op with an empty key. Check("font.name:", "Arial") interns the
  // same text, so Fail("font.name:Arial") fires on it.
  const std::uint32_t n = OpNames::Get().Intern(op, {}).first;
  // armed_ is indexed by op number, so Count can answer at once for ops that have no fault.
  if (armed_.size() <= n) armed_.resize(n + 1);
  armed_[n] = true;
  faults_.push_back({n, code, onCall});
}

void FaultInjector::Clear() {
  faults_.clear();
  calls_.clear();
  armed_.clear();
}

std::uint32_t FaultInjector::Number(const char* family, const char* key) {
  // The cache is keyed on the two pointer values, not on the text. (mix ^ (mix >> 9)) % kCacheSize
  // picks the slot.
  const auto mix = reinterpret_cast<std::uintptr_t>(family) * 31 + reinterpret_cast<std::uintptr_t>(key);
  CacheEntry& e = cache_[(mix ^ (mix >> 9)) % kCacheSize];
  // The same addresses may hold another name now (a key in a buffer that is reused): the name
  // decides.
  if (e.family == family && e.key == key && NameIs(*e.name, family, key)) return e.op;
  const auto [op, name] = OpNames::Get().Intern(family, key);
  // On a miss the slot is overwritten with this name's pointers and number.
  e = {family, key, name, op};
  return op;
}

AIErr FaultInjector::Count(std::uint32_t op) {
  if (calls_.size() <= op) calls_.resize(op + 1);
  // Every call is counted, armed or not, before the fault test. The first call counts as 1, which
  // is the value onCall is compared with.
  const int n = ++calls_[op];
  if (op >= armed_.size() || !armed_[op]) return kNoErr;
  for (Fault& f : faults_)
    if (f.op == op && (f.onCall == 0 || f.onCall == n)) {
      f.fired = true;
      // The host stops there, as a killed process or a machine without power does: nothing after
      // it runs, not even the shutdown.
      if (f.code == kKillFault) std::_Exit(kKilledExitStatus);
      return f.code;
    }
  return kNoErr;
}

// A null op is counted under the empty name.
AIErr FaultInjector::Check(const char* op) { return Count(Number("", op ? op : "")); }

AIErr FaultInjector::Check(const char* family, const char* key) {
  return Count(Number(family ? family : "", key ? key : ""));
}

std::vector<std::string> FaultInjector::Unfired() const {
  std::vector<std::pair<std::string, int>> out;
  for (const Fault& f : faults_)
    if (!f.fired) out.emplace_back(OpNames::Get().Name(f.op), f.onCall);
  // A stable sort by name keeps the order of faults added under the same name.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  // A fault tied to one call reads, for example, "font.metrics on call 2".
  for (auto& [op, onCall] : out) names.push_back(onCall == 0 ? op : op + " on call " + std::to_string(onCall));
  return names;
}

int FaultInjector::Calls(const std::string& op) const {
  const std::int64_t n = OpNames::Get().Find(op);
  // An unknown name, or one this injector never counted, gives 0.
  return n < 0 || static_cast<std::size_t>(n) >= calls_.size() ? 0 : calls_[static_cast<std::size_t>(n)];
}

std::vector<std::pair<std::string, int>> FaultInjector::CallCounts() const {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t op = 0; op < calls_.size(); ++op)
    if (calls_[op] > 0) out.emplace_back(OpNames::Get().Name(static_cast<std::uint32_t>(op)), calls_[op]);
  return out;
}

// ---- blocks

BlockLedger::~BlockLedger() { ReleaseAll(); }

AIErr BlockLedger::Allocate(std::size_t size, const char* name, void** block) {
  *block = nullptr;
  // The named fault ("block:" plus name) is checked before the general "block" fault. A test can
  // therefore fail one named allocation or every allocation.
  if (AIErr e = faults_.Check("block:", name); e != kNoErr) return e;
  std::string n = name ? name : "";
  if (AIErr e = faults_.Check("block"); e != kNoErr) return e;
  // A zero-size request still allocates one byte, so a real pointer is returned, but the size
  // recorded for it stays 0.
  void* p = std::malloc(size ? size : 1);
  if (!p) return kOutOfMemoryErr;
  // New blocks are filled with kPoison, so a read before any write sees a fixed pattern.
  std::memset(p, kPoison, size ? size : 1);
  live_[p] = {n, size};
  // The Wanted check skips building the journal text when nothing wants it.
  if (journal_.Wanted()) journal_.Record("block.allocate " + n);
  *block = p;
  return kNoErr;
}

AIErr BlockLedger::Free(void* block) {
  if (!block) return kNoErr;
  auto it = live_.find(block);
  if (it == live_.end()) {
    // An unknown pointer is recorded and refused, never passed to free.
    journal_.Record("block.free-unknown");
    return kBadParameterErr;
  }
  if (journal_.Wanted()) journal_.Record("block.free " + it->second.name);
  // The block is filled with kFreed before it is released.
  std::memset(block, kFreed, it->second.size ? it->second.size : 1);
  live_.erase(it);
  std::free(block);
  return kNoErr;
}

AIErr BlockLedger::Reallocate(void* block, std::size_t size, const char* name, void** out) {
  *out = nullptr;
  // A null block behaves exactly like Allocate.
  if (!block) return Allocate(size, name, out);
  auto it = live_.find(block);
  if (it == live_.end()) return kBadParameterErr;
  void* fresh = nullptr;
  // Going through Allocate means faults and poisoning apply here too, and the old block stays live
  // if this step fails. Growing a block from 8 to 16 bytes copies 8, and the rest keeps kPoison.
  if (AIErr e = Allocate(size, name, &fresh); e != kNoErr) return e;
  std::memcpy(fresh, block, std::min(size, it->second.size));
  Free(block);
  *out = fresh;
  return kNoErr;
}

std::size_t BlockLedger::Size(const void* block) const {
  auto it = live_.find(block);
  // Gives 0 both for an unknown pointer and for a zero-size block.
  return it == live_.end() ? 0 : it->second.size;
}

std::vector<BlockLedger::Live> BlockLedger::LiveBlocks() const {
  std::vector<Live> out;
  for (auto& [p, l] : live_) out.push_back(l);
  return out;
}

bool BlockLedger::IsLive(const std::string& name) const {
  for (auto& [p, l] : live_)
    if (l.name == name) return true;
  return false;
}

std::vector<std::string> BlockLedger::LeakReport() const {
  std::vector<std::string> out;
  for (auto& [p, l] : live_) out.push_back("leak: " + l.name + " (" + std::to_string(l.size) + " bytes)");
  return out;
}

void BlockLedger::ReleaseAll() {
  // Frees every block still held, without journalling or filling, and empties the ledger.
  for (auto& [p, l] : live_) std::free(const_cast<void*>(p));
  live_.clear();
}

// ---- suites

void SuiteRegistry::Add(const char* name, std::int32_t version, const void* suite) {
  // Adding the same name and version again replaces the suite and resets its use count to 0.
  suites_[{name, version}] = Entry{suite, 0};
}

AIErr SuiteRegistry::Acquire(const char* name, std::int32_t version, const void** suite) {
  *suite = nullptr;
  if (!name) return kBadParameterErr;
  auto it = suites_.find({name, version});
  // A name registered under another version gives kSuiteVersionErr. Only a name absent under every
  // version gives kSuiteNotFoundErr.
  if (it == suites_.end()) {
    for (auto& [key, e] : suites_)
      if (key.first == name) return kSuiteVersionErr;
    return kSuiteNotFoundErr;
  }
  ++it->second.count;
  *suite = it->second.suite;
  return kNoErr;
}

AIErr SuiteRegistry::Release(const char* name, std::int32_t version) {
  auto it = suites_.find({name ? name : "", version});
  // Releasing a suite that is not held is refused, so a count never goes below zero.
  if (it == suites_.end() || it->second.count == 0) return kBadParameterErr;
  --it->second.count;
  return kNoErr;
}

int SuiteRegistry::Count(const std::string& name) const {
  int n = 0;
  for (auto& [key, e] : suites_)
    if (key.first == name) n += e.count;
  return n;
}

int SuiteRegistry::TotalAcquired() const {
  int n = 0;
  for (auto& [key, e] : suites_) n += e.count;
  return n;
}

std::vector<std::string> SuiteRegistry::Held() const {
  std::vector<std::string> out;
  for (auto& [key, e] : suites_)
    if (e.count) out.push_back(key.first + " (" + std::to_string(e.count) + ")");
  return out;
}

bool SuiteRegistry::Has(const std::string& name, std::int32_t version) const {
  return suites_.count({name, version}) != 0;
}

// ---- preferences

void Preferences::Put(const std::string& prefix, const std::string& key, Value v) {
  // The full name is prefix/key. set_ records the prefix under which each name changed, and Save
  // uses it to write whole prefixes.
  const std::string name = prefix + "/" + key;
  values_[name] = std::move(v);
  set_[name] = prefix;
}

AIErr Preferences::Remove(const std::string& prefix, const std::string& key) {
  const std::string name = prefix + "/" + key;
  // Removing an absent name gives kNoSuchPreferenceErr and records nothing. A real removal is
  // recorded so that Save erases it from the file as well.
  if (!values_.erase(name)) return kNoSuchPreferenceErr;
  set_[name] = prefix;
  return kNoErr;
}

namespace {

// How long a write of the preferences waits for another copy's write of them.
constexpr std::chrono::milliseconds kPreferencesWriteWait{10000};

// A stored whole number only when it fits the 32 bits the suites hand out; a wider one is no
// value of ours, never a cut one.
std::optional<std::int32_t> StoredInt32(const nlohmann::json& v) {
  // The unsigned case is tested first. A value such as 3000000000 is above the int32 maximum and
  // gives nullopt.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(u);
    return std::nullopt;
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  // A signed value outside the int32 range gives nullopt. A real such as 1.5 is no integer, so it
  // was already refused above.
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(i);
}

// Reads the preferences file into *values: true with the values (none when nothing is there),
// false with why in *cause when something stands there that cannot be read as preferences.
bool ReadPreferencesFile(const std::filesystem::path& file, std::map<std::string, Preferences::Value>* values,
                         std::string* cause) {
  auto unreadable = [&](std::string why) {
    if (cause) *cause = std::move(why);
    return false;
  };
  values->clear();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // A missing file is not an error: the result is true with no values. Any other status error
  // makes the file unreadable.
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    if (!ec || ec == std::errc::no_such_file_or_directory) return true;
    return unreadable(ec.message());
  }
  if (status.type() == std::filesystem::file_type::directory) return unreadable("it is a folder");
  if (status.type() != std::filesystem::file_type::regular) return unreadable("it is no plain file");
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable(std::strerror(errno));
    // A read that fails part way (an I/O error) makes the stream raise; it is told, never let out.
    try {
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      return unreadable("it could not be read to its end");
    }
    // bad() after a complete read still reports an I/O error that raised no exception.
    if (in.bad()) return unreadable("it could not be read to its end");
  }
  // The parse does not throw. Malformed text gives a discarded value, which is tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return unreadable("it is no preferences file this host reads");
  // Every entry is taken whole or the file is no preferences file of ours: a wrong type or a
  // number out of range is never read as something else.
  std::map<std::string, Preferences::Value> loaded;
  for (auto& [k, v] : j.items()) {
    if (!v.is_object() || !v.contains("type") || !v.contains("value") || !v["type"].is_string())
      return unreadable("it is no preferences file this host reads");
    const std::string type = v["type"].get<std::string>();
    const auto& val = v["value"];
    // Each entry must look like {"type":"int","value":7}. A type name paired with a value of the
    // wrong kind makes the whole file unreadable.
    if (type == "bool" && val.is_boolean()) loaded[k] = val.get<bool>();
    else if (type == "int" && StoredInt32(val)) loaded[k] = *StoredInt32(val);
    else if (type == "real" && val.is_number()) loaded[k] = val.get<double>();
    else if (type == "string" && val.is_string()) loaded[k] = val.get<std::string>();
    else if (type == "point" && val.is_array() && val.size() == 2 && StoredInt32(val[0]) && StoredInt32(val[1]))
      loaded[k] = AIPoint{*StoredInt32(val[0]), *StoredInt32(val[1])};
    else return unreadable("it is no preferences file this host reads");
  }
  *values = std::move(loaded);
  return true;
}

// Writes each value as a {"type", "value"} pair under the type names that ReadPreferencesFile
// accepts, so a saved file loads back. A point is stored as [h, v].
std::string PreferencesText(const std::map<std::string, Preferences::Value>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) {
    nlohmann::json e;
    std::visit(
        [&](auto&& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) e = {{"type", "bool"}, {"value", x}};
          else if constexpr (std::is_same_v<T, std::int32_t>) e = {{"type", "int"}, {"value", x}};
          else if constexpr (std::is_same_v<T, double>) e = {{"type", "real"}, {"value", x}};
          else if constexpr (std::is_same_v<T, std::string>) e = {{"type", "string"}, {"value", x}};
          else e = {{"type", "point"}, {"value", {x.h, x.v}}};
        },
        v);
    j[k] = e;
  }
  // The JSON is indented by two spaces and ends with a newline.
  return j.dump(2) + "\n";
}

}  // namespace

bool Preferences::Load(const std::filesystem::path& file, std::string* cause) {
  std::map<std::string, Value> loaded;
  if (!ReadPreferencesFile(file, &loaded, cause)) return false;
  // Both the working values and the stored baseline start as the file's contents, and no change is
  // recorded yet.
  values_ = loaded;
  stored_ = std::move(loaded);
  set_.clear();
  return true;
}

bool Preferences::Save(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  bool held = false;
  // Waits up to kPreferencesWriteWait for another writer's lock. On a timeout nothing is read or
  // written.
  if (TakeChangeLock(file.string(), kPreferencesWriteWait, &held) != kNoErr) {
    if (error) *error = file.string() + ": another program is writing it; this session's preferences not saved";
    return false;
  }
  // LetGo releases the lock on every return after this point.
  struct LetGo {
    const std::string path;
    ~LetGo() { ReleaseChangeLock(path); }
  } letGo{file.string()};
  std::map<std::string, Value> standing;
  std::string cause;
  // The file is read again under the lock, so entries another copy wrote since Load are kept.
  if (!ReadPreferencesFile(file, &standing, &cause)) {
    if (error)
      *error = file.string() + " could not be read as preferences (" + cause +
               "): left as it was, this session's preferences not saved";
    return false;
  }
  std::set<std::string> changed;
  // A prefix counts as changed only when some name set under it now differs from the loaded
  // baseline. Putting back the value that was loaded, for example, changes nothing.
  for (const auto& [name, prefix] : set_) {
    const auto now = values_.find(name);
    const auto was = stored_.find(name);
    const bool same = now == values_.end() ? was == stored_.end() : was != stored_.end() && was->second == now->second;
    if (!same) changed.insert(prefix);
  }
  // For each changed prefix, every name set this session is written or erased. Names under
  // unchanged prefixes keep whatever the disk holds.
  for (const auto& [name, prefix] : set_) {
    if (!changed.count(prefix)) continue;
    if (const auto now = values_.find(name); now != values_.end()) standing[name] = now->second;
    else standing.erase(name);
  }
  if (WriteFileWhole(file.string(), PreferencesText(standing), TargetLink::kWrittenThrough, error) != kNoErr) return false;
  // What was just written becomes the new baseline, and the change record starts empty.
  values_ = standing;
  stored_ = std::move(standing);
  set_.clear();
  return true;
}

// ---- scripted user

std::optional<Answer> ScriptedUser::Take(const std::string& what, const std::string& text,
                                         const std::vector<std::string>& reading) {
  // Every prompt is recorded before any answer is looked for, including prompts that go
  // unanswered.
  shown_.push_back(what + ": " + text);
  if (onShown_) onShown_(shown_.back(), reading);
  // refill_ is called until it supplies answers or returns false. The loop has an empty body.
  while (answers_.empty() && refill_ && refill_()) {
  }
  if (answers_.empty()) {
    // An unanswered prompt is recorded as a failure, and nullopt is returned.
    failures_.push_back("unanswered " + what + ": " + text);
    return std::nullopt;
  }
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

void ScriptedUser::CheckNothingLeft() {
  // Leftover answers are reported once and then discarded.
  if (!answers_.empty()) failures_.push_back(std::to_string(answers_.size()) + " answer(s) left over");
  answers_.clear();
}

void ScriptedUser::Clear() {
  answers_.clear();
  failures_.clear();
  shown_.clear();
}

// ---- application

namespace {
HostApp* g_current = nullptr;
}

HostApp* HostApp::Current() { return g_current; }

HostApp::HostApp(HostOptions options) : options_(std::move(options)) {
  // With no home given, a "qavi-home" folder in the system temp directory is used.
  if (options_.home.empty()) options_.home = std::filesystem::temp_directory_path() / "qavi-home";
  // Errors from create_directories are ignored here.
  std::error_code ec;
  std::filesystem::create_directories(options_.home, ec);
  std::filesystem::create_directories(SettingsFolder() / "Support", ec);
  // What a write of the preferences stopped by a kill or a power cut left beside them.
  RemoveLeftovers(SettingsFolder().string());
  // Preferences are loaded before the suites are built and registered.
  KeepUnreadablePreferences();
  suiteObjects_ = std::make_unique<Suites>(*this);
  suiteObjects_->Register(suites);
  // The most recently constructed HostApp becomes Current. The destructor clears this only while
  // it is still the current one.
  g_current = this;
}

HostApp::~HostApp() {
  if (g_current == this) g_current = nullptr;
}

std::filesystem::path HostApp::SettingsFolder() const { return options_.home / ".qavi-host"; }
std::filesystem::path HostApp::PreferencesFile() const { return SettingsFolder() / "preferences.json"; }
std::string HostApp::FullUserPath(const std::string& answer) const {
  const std::filesystem::path path(answer);
  // An empty or absolute answer is returned as it is. A relative one is joined to userFolder, or
  // to the working directory, then normalised, so "../x" with base "/w/y" gives "/w/x".
  if (answer.empty() || path.is_absolute()) return answer;
  std::error_code ec;
  const std::filesystem::path base =
      options_.userFolder.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(options_.userFolder, ec);
  // When the base cannot be found, the answer is returned unchanged.
  if (ec) return answer;
  return (base / path).lexically_normal().string();
}

std::filesystem::path HostApp::SpoolFolder() const {
  return options_.spoolFolder.empty() ? SettingsFolder() / "spool" : options_.spoolFolder;
}

void HostApp::QueueNotification(std::string type) {
  journal.Record("notify.queue " + type);
  pendingNotifications.push_back(std::move(type));
}

int HostApp::DeliverPendingNotifications() {
  int n = 0;
  // Delivery stops while no deliverer is hooked, and the notifications stay queued.
  while (!pendingNotifications.empty() && deliverNotification) {
    // Taken off the queue first: a handler may process events again.
    const std::string type = std::move(pendingNotifications.front());
    pendingNotifications.pop_front();
    journal.Record("notify.deliver " + type);
    // The handler's result is not used.
    deliverNotification(type, nullptr);
    ++n;
  }
  return n;
}

void HostApp::QueueSelectionNotification() {
  const doc::Document* current = doc::Documents(*this).Current();
  // Nothing is queued when the plug-in has already been told about the current selection state.
  if (!current || current->selectionChanges == current->selectionNotified) return;
  // At most one selection notification waits in the queue at a time.
  for (const std::string& type : pendingNotifications)
    if (type == kAIArtSelectionChangedNotifier) return;
  QueueNotification(kAIArtSelectionChangedNotifier);
}

void HostApp::SavePreferences() {
  // What is no plain file under the name was told at the start: nothing is written over it.
  std::error_code ec;
  // When something other than a plain file stands under the name, the call returns without adding
  // a failure.
  if (preferencesNotKept && std::filesystem::exists(PreferencesFile(), ec) &&
      !std::filesystem::is_regular_file(PreferencesFile(), ec))
    return;
  // Otherwise the unreadable file could not be moved aside, and the failure is reported for this
  // session.
  if (preferencesNotKept) {
    user.AddFailure(PreferencesFile().string() +
                    " could not be read as preferences nor kept aside: left as it was, this session's preferences not saved");
    return;
  }
  std::string error;
  if (!preferences.Save(PreferencesFile(), &error))
    user.AddFailure(error.empty() ? "cannot write " + PreferencesFile().string() : error);
}

void HostApp::KeepUnreadablePreferences() {
  const std::filesystem::path file = PreferencesFile();
  // Done when the file loads, or when there is no file at all.
  if (preferences.Load(file, &preferencesUnreadable)) return;
  // What is no plain file (a folder made under the name) is never moved nor written over: the host
  // starts from no preferences and does not save them this session.
  std::error_code ec;
  // The not-regular case also covers a file that vanished between Load and this check.
  if (!std::filesystem::is_regular_file(file, ec)) {
    preferencesNotKept = true;
    journal.Record("preferences.unreadable " + file.string() + ": " + preferencesUnreadable);
    return;
  }
  // A file that exists and is no preferences file this host reads (damaged, another program's, a
  // later version's) is never written over at shutdown: it is moved aside in its folder under the
  // first free name (checked and moved in one step), and the host starts from no preferences.
  for (int n = 1; n <= 99; ++n) {
    // Tries preferences.unreadable.json first, then preferences.unreadable-2.json, and so on up to
    // -99.
    const std::filesystem::path kept =
        file.parent_path() / ("preferences.unreadable" + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".json");
    if (os::MoveFile(file.string(), kept.string())) {
      preferencesKept = kept.string();
      journal.Record("preferences.kept " + file.string() + " as " + kept.string());
      return;
    }
    std::error_code ec;
    // A move that fails while the target is free means moving cannot work at all, so the search
    // stops.
    if (!std::filesystem::exists(kept, ec)) break;
  }
  // Nowhere to keep it: the file stays as it is and is not written this session.
  preferencesNotKept = true;
}

int HostApp::FindMenuGroup(const std::string& name) const {
  for (std::size_t i = 0; i < menuGroups.size(); ++i)
    if (menuGroups[i].name == name) return static_cast<int>(i);
  return -1;
}

AIMenuItemHandle HostApp::FindMenuItemByText(const std::string& text) const {
  for (std::size_t i = 0; i < menuItems.size(); ++i)
    if (!menuItems[i].removed && ToUtf8(menuItems[i].text) == text) return reinterpret_cast<AIMenuItemHandle>(i + 1);
  return nullptr;
}

AIMenuItemHandle HostApp::FindMenuItemByName(const std::string& name) const {
  for (std::size_t i = 0; i < menuItems.size(); ++i)
    if (!menuItems[i].removed && menuItems[i].name == name) return reinterpret_cast<AIMenuItemHandle>(i + 1);
  return nullptr;
}

AIMenuItemHandle HostApp::FindMenuItemInSubmenu(const std::string& parent, const std::string& text) const {
  for (std::size_t i = 0; i < menuItems.size(); ++i) {
    const MenuItem& item = menuItems[i];
    if (item.removed || ToUtf8(item.text) != text) continue;
    const int g = FindMenuGroup(item.group);
    if (g < 0) continue;
    // parentItem indexes menuItems. A negative value means the group is not a submenu.
    const int p = menuGroups[static_cast<std::size_t>(g)].parentItem;
    if (p >= 0 && static_cast<std::size_t>(p) < menuItems.size() && !menuItems[static_cast<std::size_t>(p)].removed &&
        ToUtf8(menuItems[static_cast<std::size_t>(p)].text) == parent)
      return reinterpret_cast<AIMenuItemHandle>(i + 1);
  }
  return nullptr;
}

std::vector<std::string> HostApp::Problems() {
  std::vector<std::string> out;
  for (auto& l : blocks.LeakReport()) out.push_back(l);
  // Each successful enter of an application context must be matched by a leave, bringing depth
  // back to 0.
  if (contextDepth != 0) out.push_back("unbalanced application context: depth " + std::to_string(contextDepth));
  for (auto& e : contextErrors) out.push_back(e);
  if (!additionalContexts.empty())
    out.push_back("additional application contexts not handed back: " + std::to_string(additionalContexts.size()));
  for (auto& s : suites.Held()) out.push_back("suite still held: " + s);
  if (pluginAccessCount != 0) out.push_back("plug-in access not released: " + std::to_string(pluginAccessCount));
  if (resourceManagers != 0) out.push_back("resource manager handles not disposed: " + std::to_string(resourceManagers));
  panels::AppendProblems(*this, &out);
  if (toolkitState) toolkit::AppendProblems(*toolkitState, &out);
  // CheckNothingLeft discards leftover answers, so a second call does not count them again. The
  // failures stay recorded.
  user.CheckNothingLeft();
  for (auto& f : user.Failures()) out.push_back(f);
  return out;
}

// ---- UTF helpers

bool Utf8ToUtf16(const std::string& in, std::u16string* out) {
  out->clear();
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  std::size_t n = in.size(), i = 0;
  std::u16string r;
  r.reserve(n);
  while (i < n) {
    unsigned c = s[i];
    std::uint32_t cp;
    std::size_t len;
    // The lead byte decides the sequence length. 0x80-0xC1 and 0xF5 and above are refused, since
    // no valid sequence starts with them.
    if (c < 0x80) { cp = c; len = 1; }
    else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; len = 2; }
    else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0F; len = 3; }
    else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; len = 4; }
    else return false;
    // A sequence cut off at the end of the input fails.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong 3- and 4-byte forms, code points above 0x10FFFF and surrogates are refused. For
    // example, E0 80 80 decodes to 0, which is below 0x800.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    // U+1F600 minus 0x10000 is 0xF600. 0xF600 >> 10 is 0x3D, giving 0xD83D, and 0xF600 & 0x3FF is
    // 0x200, giving 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      r.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      r.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      r.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  *out = std::move(r);
  return true;
}

static void AppendUtf8(std::uint32_t cp, std::string& r) {
  // The code point's range decides the byte count, from 1 byte below 0x80 up to 4 bytes from
  // 0x10000.
  if (cp < 0x80) r.push_back(static_cast<char>(cp));
  else if (cp < 0x800) {
    r.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    r.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    r.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    r.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

static bool Utf16ToUtf8Impl(const std::u16string& in, std::string* out, bool lossy) {
  std::string r;
  for (std::size_t i = 0; i < in.size(); ++i) {
    std::uint32_t c = in[i];
    // A high surrogate followed by a low one is combined. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A lone surrogate fails in strict mode and becomes U+FFFD in lossy mode.
      if (!lossy) return false;
      c = 0xFFFD;
    }
    AppendUtf8(c, r);
  }
  *out = std::move(r);
  return true;
}

bool Utf16ToUtf8(const std::u16string& in, std::string* out) {
  // Strict mode. On failure out is left empty, because it is assigned only on success.
  out->clear();
  return Utf16ToUtf8Impl(in, out, false);
}

std::string ToUtf8(const std::u16string& in) {
  std::string s;
  // Lossy mode never fails, so the result is ignored.
  Utf16ToUtf8Impl(in, &s, true);
  return s;
}

}  // namespace host
