// The stand-in host application: plain, inspectable state behind the platform suites.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host_types.h"
#include "platform/plugin_api.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"

namespace host {

// An append-only record of host calls, for order assertions in tests.
class Journal {
 public:
  void Record(std::string entry) {
    if (observer_ && observer_(entry)) return;
    if (keeping_) entries_.push_back(std::move(entry));
  }
  // Whether an entry recorded now reaches anyone (kept, or seen by an observer): a caller may skip
  // building an entry nobody reads.
  bool Wanted() const { return keeping_ || observer_ != nullptr; }
  // Off: entries are no longer kept (an observer still sees each); a benchmark that measures the
  // module rather than the host's record turns it off. On by default.
  void SetKeeping(bool keeping) { keeping_ = keeping; }
  const std::vector<std::string>& Entries() const { return entries_; }
  // Index of the first entry that starts with prefix at or after from; -1 when none.
  long Find(const std::string& prefix, std::size_t from = 0) const;
  void Clear() { entries_.clear(); }
  // Sees every entry before it is kept (a benchmark's probe); an entry it returns true for is not
  // kept. Null: none.
  void SetObserver(std::function<bool(const std::string&)> observer) { observer_ = std::move(observer); }

 private:
  std::vector<std::string> entries_;
  std::function<bool(const std::string&)> observer_;
  bool keeping_ = true;
};

// A fault that ends the host process at once (a kill, a power cut), and its exit status.
inline constexpr AIErr kKillFault = FourCC("KILL");
inline constexpr int kKilledExitStatus = 137;

// Makes an operation fail with a code: always, or on its n-th call only (counted from 1). Every
// host call that can be made to fail is counted here, so counting must cost next to nothing: each
// operation name is interned once into a number, its calls are counted in an array by that number,
// and a call site finds the number from the address of its name (a literal, or a key the plug-in
// passes) in a small table, checked against the name, without building or looking up strings.
// The code kKillFault ends the process instead.
class FaultInjector {
 public:
  void Fail(const std::string& op, AIErr code, int onCall = 0);
  void Clear();
  // Counts a call of op and returns the code it must fail with, or kNoErr.
  AIErr Check(const char* op);
  // The same for the operation named family followed by key ("tag.get:" and the tag's key).
  AIErr Check(const char* family, const char* key);
  int Calls(const std::string& op) const;
  // Every operation called since the last Clear, by name, with its count.
  std::vector<std::pair<std::string, int>> CallCounts() const;
  // The faults that never made a call fail ("OP" or "OP on call N"), in the order of their ops.
  std::vector<std::string> Unfired() const;

 private:
  struct Fault {
    std::uint32_t op;
    AIErr code;
    int onCall;
    bool fired = false;
  };
  // A call site's name (family and key; family empty for a plain name) and its number.
  struct CacheEntry {
    const char* family = nullptr;
    const char* key = nullptr;
    const std::string* name = nullptr;  // interned: lives as long as the process
    std::uint32_t op = 0;
  };
  static constexpr std::size_t kCacheSize = 512;
  std::uint32_t Number(const char* family, const char* key);
  AIErr Count(std::uint32_t op);
  std::vector<Fault> faults_;
  std::vector<int> calls_;       // by operation number
  std::vector<bool> armed_;      // by operation number: a fault names it
  std::vector<CacheEntry> cache_ = std::vector<CacheEntry>(kCacheSize);
};

// Named memory blocks with a ledger, poison on allocation and on free, and a leak report.
class BlockLedger {
 public:
  static constexpr unsigned char kPoison = 0xA5;
  static constexpr unsigned char kFreed = 0xDD;
  explicit BlockLedger(FaultInjector& faults, Journal& journal) : faults_(faults), journal_(journal) {}
  ~BlockLedger();
  AIErr Allocate(std::size_t size, const char* name, void** block);
  AIErr Free(void* block);
  AIErr Reallocate(void* block, std::size_t size, const char* name, void** out);
  std::size_t Size(const void* block) const;
  struct Live {
    std::string name;
    std::size_t size;
  };
  std::vector<Live> LiveBlocks() const;
  bool IsLive(const std::string& name) const;
  // One line per live block ("leak: NAME (SIZE bytes)"); empty when nothing leaked.
  std::vector<std::string> LeakReport() const;
  // Frees everything (the host does at exit, after reporting).
  void ReleaseAll();

 private:
  FaultInjector& faults_;
  Journal& journal_;
  std::map<const void*, Live> live_;
};

// Counted suite acquisition.
class SuiteRegistry {
 public:
  void Add(const char* name, std::int32_t version, const void* suite);
  AIErr Acquire(const char* name, std::int32_t version, const void** suite);
  AIErr Release(const char* name, std::int32_t version);
  int Count(const std::string& name) const;
  int TotalAcquired() const;
  std::vector<std::string> Held() const;
  bool Has(const std::string& name, std::int32_t version) const;

 private:
  struct Entry {
    const void* suite;
    int count = 0;
  };
  std::map<std::pair<std::string, std::int32_t>, Entry> suites_;
};

struct NotifierRegistration {
  SPPluginRef plugin;
  std::string owner;
  std::string type;
  bool active = true;
};

struct MenuItem {
  std::string name;
  std::string group;
  std::u16string text;
  std::uint32_t options = 0;
  bool enabled = true;
  bool checked = false;
  SPPluginRef plugin = nullptr;
  bool removed = false;  // taken out of its menu; not found by text or name
};

struct MenuGroupRecord {
  std::string name;
  std::uint32_t options = 0;
  std::string nearGroup;
  int parentItem = -1;  // index of the item whose submenu it is, or -1
};

// Typed preferences, kept in memory and persisted to a JSON file in the host's settings folder.
// Several running copies of the host may share the file (one home): each writes only the values
// it changed, into the file as it stands when it writes, so what another copy stored meanwhile
// stays.
class Preferences {
 public:
  using Value = std::variant<bool, std::int32_t, double, std::string, AIPoint>;
  template <class T>
  AIErr Get(const std::string& prefix, const std::string& key, T* out) const {
    auto it = values_.find(prefix + "/" + key);
    if (it == values_.end()) return kNoSuchPreferenceErr;
    if (!std::holds_alternative<T>(it->second)) return kPreferenceTypeErr;
    *out = std::get<T>(it->second);
    return kNoErr;
  }
  void Put(const std::string& prefix, const std::string& key, Value v);
  AIErr Remove(const std::string& prefix, const std::string& key);
  const std::map<std::string, Value>& All() const { return values_; }
  // Returns false (and keeps what is in memory) when something stands under the name that cannot
  // be read as preferences: a file of another content, one whose reading fails, a folder or
  // anything else that is no plain file; why, when given, in *cause. True when nothing is there.
  bool Load(const std::filesystem::path& file, std::string* cause = nullptr);
  // Writes what was set or removed since the file was last read or written into the file as it
  // stands now, under the folder's change lock (so that no other copy writes between the read and
  // the write), and the result whole. The values set under one prefix are one group: a group of
  // which any value changed is written with every value set under it, so the values of a group
  // (a list, a number and the file it belongs to) always come from one copy; the values of groups
  // left as they were, and the values another copy set that this one never set, stay as the file
  // holds them. False, the file as it was, with what failed on which file and why in *error: the
  // lock held by another writer too long, the file as it stands no preferences file this host
  // reads, the write failing.
  bool Save(const std::filesystem::path& file, std::string* error = nullptr);
  void Clear() {
    values_.clear();
    stored_.clear();
    set_.clear();
  }

 private:
  std::map<std::string, Value> values_;
  // The values as the file held them when it was last read or written.
  std::map<std::string, Value> stored_;
  // The values set or removed since, with the prefix each was set under.
  std::map<std::string, std::string> set_;
};

// The scripted user: alerts, questions, prompts and dialogs take their answers from this queue.
struct Answer {
  enum class Kind { kOk, kCancel, kYes, kNo, kText, kControl };
  // A user's action on a control of the running modal dialog (kControl).
  enum class ControlVerb { kText, kClick, kCheck, kChoose, kDoubleClick, kSpin, kSelect };
  Kind kind = Kind::kOk;
  std::string text;  // kText: the text typed or the path chosen (UTF-8); kControl: the text typed or chosen
  int controlId = 0;                       // kControl
  ControlVerb verb = ControlVerb::kClick;  // kControl
  int index = -1;                          // kControl: the item chosen (-1: by text); check: 1 on, 0 off;
                                           // spin: the delta; select: the selection's start
  int end = -1;                            // kControl, select: the selection's end
};

class ScriptedUser {
 public:
  void Queue(Answer a) { answers_.push_back(std::move(a)); }
  // Called when a prompt finds the queue empty, to queue more answers (the host program reads
  // further script lines); returns false when it queued nothing.
  void SetRefill(std::function<bool()> refill) { refill_ = std::move(refill); }
  // Takes the next answer for a prompt showing text; nullopt (and a recorded failure naming the
  // prompt) when nothing is queued. reading: what the prompt shows besides its text (a dialog's
  // lines), handed to the shown-callback only.
  std::optional<Answer> Take(const std::string& what, const std::string& text,
                             const std::vector<std::string>& reading = {});
  const std::vector<std::string>& Failures() const { return failures_; }
  void AddFailure(std::string f) { failures_.push_back(std::move(f)); }
  // Prompts shown so far ("alert: TEXT"), in order.
  const std::vector<std::string>& Shown() const { return shown_; }
  // Called with each prompt as it is shown ("alert: TEXT") and what else it shows (a dialog's
  // lines, when they changed since it last asked), before it takes its answer: the host program
  // prints them under the action that raised it.
  using OnShown = std::function<void(const std::string& prompt, const std::vector<std::string>& reading)>;
  void SetOnShown(OnShown onShown) { onShown_ = std::move(onShown); }
  std::size_t Pending() const { return answers_.size(); }
  // Answers left over are failures too; call at the end of a script or test.
  void CheckNothingLeft();
  void Clear();

 private:
  std::deque<Answer> answers_;
  std::function<bool()> refill_;
  OnShown onShown_;
  std::vector<std::string> failures_;
  std::vector<std::string> shown_;
};

struct HostOptions {
  std::filesystem::path home;        // the user's home folder; the host's settings live below it
  std::filesystem::path pluginFile;  // the plug-in file; files installed beside it are in its folder
  std::int32_t majorVersion = 31;
  std::int32_t minorVersion = 0;
  std::int32_t revisionVersion = 0;
  // Where printed jobs go; empty: the spool folder below the host's settings.
  std::filesystem::path spoolFolder;
  // The folder a relative path the user answers to a file dialog is below (the host program's
  // output folder, where every other relative path of its scripts goes); empty: the current folder.
  std::filesystem::path userFolder;
};

// One printed job, as the host's job log keeps it.
struct PrintJob {
  std::string document;  // the document's file name, or "Untitled"
  int pages = 0;         // one per artboard
  bool duplex = false;   // the two-sided printing asked for
  std::string file;      // the PDF in the spool folder; empty when none was written
};

// A host command (menu command of the host), carried out by its id (index + 1).
struct HostCommand {
  std::string name;
  std::function<AIErr()> run;
};

class Suites;
namespace panels {
struct PanelList;
}
namespace toolkit {
struct ToolkitState;
}
namespace doc {
class DocumentList;
}

// The application. One at a time per process (the OS services reach it through Current()).
class HostApp {
 public:
  explicit HostApp(HostOptions options);
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  static HostApp* Current();

  const HostOptions& Options() const { return options_; }
  void SetMajorVersion(std::int32_t v) { options_.majorVersion = v; }
  std::filesystem::path SettingsFolder() const;  // home/.qavi-host
  std::filesystem::path PreferencesFile() const;
  std::filesystem::path SpoolFolder() const;     // the option, else home/.qavi-host/spool
  // A path answered to a file dialog as a full path, as the system's dialogs give it: a relative
  // one is taken below the user folder. An empty answer stays empty.
  std::string FullUserPath(const std::string& answer) const;

  Journal journal;
  FaultInjector faults;
  BlockLedger blocks{faults, journal};
  SuiteRegistry suites;
  Preferences preferences;
  ScriptedUser user;

  // Notifiers
  std::vector<NotifierRegistration> notifiers;  // handle = index + 1
  // Menus
  std::vector<MenuItem> menuItems;  // handle = index + 1
  std::vector<MenuGroupRecord> menuGroups;
  int FindMenuGroup(const std::string& name) const;
  // Returns the handle of the first item whose UTF-8 text is text; null when none.
  AIMenuItemHandle FindMenuItemByText(const std::string& text) const;
  AIMenuItemHandle FindMenuItemByName(const std::string& name) const;
  // The first item whose UTF-8 text is text in the submenu of an item whose text is parent.
  AIMenuItemHandle FindMenuItemInSubmenu(const std::string& parent, const std::string& text) const;
  // Host commands (the document part registers them).
  std::vector<HostCommand> commands;
  // Contexts
  int contextDepth = 0;
  int contextSerial = 0;
  std::vector<std::string> contextErrors;
  // Additional application contexts given out and not yet handed back, and the last one given.
  std::set<std::size_t> additionalContexts;
  std::size_t additionalContextSerial = 0;
  // Printed jobs, in order.
  std::vector<PrintJob> printJobs;
  // Plug-in names and access
  std::map<SPPluginRef, std::string> pluginNames;
  int pluginAccessCount = 0;
  // Resource managers
  int resourceManagers = 0;
  // Debug output and keys
  std::vector<std::string> debugOutput;
  std::set<int> keysDown;
  // Progress
  bool progressCancelRequested = false;
  // The scripted user's events and what the host counts of them.
  struct Events {
    // The cancel query (counted from 1 since it was set) from which on the progress bar answers
    // yes, until the progress bar closes.
    std::optional<int> cancelAfter;
    int cancelQueries = 0;
    // Keys pressed (or released) from the n-th ProcessPendingEvents on (counted from 1 since it
    // was set).
    struct KeyAt {
      int key = 0;
      int atCall = 0;
      bool down = true;
    };
    std::vector<KeyAt> keys;
    int pendingEventsCalls = 0;  // since the keys were set
    int pendingEventsTotal = 0;
    int messagePumps = 0;
    std::string cursor;                         // "wait", "arrow" or "" (none set)
    std::vector<std::string> shownInFileManager;  // paths, in order
  } events;
  // Sends a notification to the plug-in's registrations of its type (the driver sets it).
  std::function<AIErr(const std::string& type, void* data)> deliverNotification;
  // Notifications the host sends later, when it processes its events (a save completes after the
  // call that started it): queued in order, delivered by DeliverPendingNotifications.
  std::deque<std::string> pendingNotifications;
  void QueueNotification(std::string type);
  // Delivers the queued notifications in order (those queued meanwhile too); returns how many.
  // Without a plug-in driver they stay queued.
  int DeliverPendingNotifications();
  // Queues the selection notification when the current document's selection changed since the
  // plug-in was last told (an undo restored other objects): the host's idle tells.
  void QueueSelectionNotification();
  // The dialog toolkit's windows, hooks and Win32-like services (host/ui), made on first use.
  std::shared_ptr<toolkit::ToolkitState> toolkitState;
  // Open documents (host/doc/documents.h; made on first use by doc::Documents).
  std::shared_ptr<doc::DocumentList> documents;
  // Host panels and their flyout menus (host/panels.h; made on first use by panels::Panels).
  std::shared_ptr<panels::PanelList> panels;

  // Everything the host checks when it is done: leaks, unbalanced contexts, held suites, prompts
  // left unanswered or answers left over. Empty when all is well.
  std::vector<std::string> Problems();
  // Persists preferences; the driver calls it after the plug-in has shut down.
  void SavePreferences();
  // Loads the preferences; a file there that cannot be read as preferences is moved aside in its
  // folder ("preferences.unreadable.json", numbered when taken) and named in preferencesKept. What
  // is no plain file (a folder) stays where it is (preferencesNotKept). Why in preferencesUnreadable.
  void KeepUnreadablePreferences();
  std::string preferencesKept;
  std::string preferencesUnreadable;
  // Something unreadable under the preferences' name that was not moved aside: never written over,
  // and the host starts from no preferences.
  bool preferencesNotKept = false;

  Suites& suiteObjects() { return *suiteObjects_; }

 private:
  HostOptions options_;
  std::unique_ptr<Suites> suiteObjects_;
};

// UTF-8 / UTF-16 helpers of the host (strict).
bool Utf8ToUtf16(const std::string& in, std::u16string* out);
bool Utf16ToUtf8(const std::u16string& in, std::string* out);
std::string ToUtf8(const std::u16string& in);  // lossy (U+FFFD) for diagnostics

}  // namespace host
