/*
 * Implements the host's plugin suites as small classes over one shared HostApp. Most methods check
 * their arguments and handles, ask app_.faults whether a scripted error should be returned, change
 * HostApp state and record what happened in app_.journal. Handles given to plugins are 1-based
 * indices or counters cast to pointer types, so a null handle never names anything. Suites::Impl
 * owns one object per suite. Register adds placeholder entries and then each suite under its
 * interface's name and version, and pulls in the document, font, draw-art, panel and URL suites
 * through Provide. The user-facing calls take scripted answers from app_.user instead of showing
 * dialogs.
 */
#include "host/suites.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "host/doc/suite_support.h"
#include "host/host_app.h"
#include "host/draw_art.h"
#include "host/fonts.h"
#include "host/measure.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "platform/suite_catalog.h"
#include "platform/suites/blocks.h"
#include "platform/suites/character_encoding.h"
#include "platform/suites/context.h"
#include "platform/suites/file_path.h"
#include "platform/suites/folders.h"
#include "platform/suites/menu.h"
#include "platform/suites/notifier.h"
#include "platform/suites/plugins.h"
#include "platform/suites/preference.h"
#include "platform/suites/runtime.h"
#include "platform/suites/unicode_string.h"
#include "platform/suites/user.h"

namespace host {
namespace {

// A null input gives an empty string, so journal lines and answer keys built from plugin text
// never have to handle a null.
std::string U8(const char16_t* s) { return s ? ToUtf8(std::u16string(s)) : std::string(); }

// Acquisition first asks app_.faults with the prefix "acquire:" and the suite name, so a script
// can refuse one named suite while every other acquisition still reaches the registry in
// app_.suites.
class BasicSuiteImpl final : public SPBasicSuite {
 public:
  explicit BasicSuiteImpl(HostApp& app) : app_(app) {}
  AIErr AcquireSuite(const char* name, std::int32_t version, const void** suite) override {
    if (AIErr e = app_.faults.Check("acquire:", name); e != kNoErr) return e;
    return app_.suites.Acquire(name, version, suite);
  }
  AIErr ReleaseSuite(const char* name, std::int32_t version) override { return app_.suites.Release(name, version); }
  // A null on either side counts as unequal, even when both are null.
  AIBoolean IsEqual(const char* a, const char* b) override { return a && b && std::strcmp(a, b) == 0; }
  // Blocks allocated through this suite are recorded in app_.blocks under the name "(basic)".
  AIErr AllocateBlock(std::size_t size, void** block) override { return app_.blocks.Allocate(size, "(basic)", block); }
  AIErr FreeBlock(void* block) override { return app_.blocks.Free(block); }

 private:
  HostApp& app_;
};

// Forwards every call to app_.blocks, which keeps each block's size and name; the name given at
// allocation and reallocation is passed along.
class BlocksImpl final : public SPBlocksSuite {
 public:
  explicit BlocksImpl(HostApp& app) : app_(app) {}
  AIErr AllocateBlock(std::size_t size, const char* name, void** block) const override {
    return app_.blocks.Allocate(size, name, block);
  }
  AIErr FreeBlock(void* block) const override { return app_.blocks.Free(block); }
  AIErr ReallocateBlock(void* block, std::size_t size, const char* name, void** out) const override {
    return app_.blocks.Reallocate(block, size, name, out);
  }
  std::size_t BlockSize(const void* block) const override { return app_.blocks.Size(block); }

 private:
  HostApp& app_;
};

// Registrations are appended to app_.notifiers and this suite never erases one, so handle n keeps
// naming record n-1; a plugin can only switch a registration off through SetNotifierActive.
class NotifierImpl final : public AINotifierSuite {
 public:
  explicit NotifierImpl(HostApp& app) : app_(app) {}
  AIErr AddNotifier(SPPluginRef self, const char* owner, const char* type, AINotifierHandle* out) const override {
    *out = nullptr;
    if (!type) return kBadParameterErr;
    // The fault key is "notifier:" followed by the type, so a script can refuse one notification
    // type.
    if (AIErr e = app_.faults.Check("notifier:", type); e != kNoErr) return e;
    app_.notifiers.push_back({self, owner ? owner : "", type, true});
    app_.journal.Record(std::string("notifier.add ") + type);
    *out = reinterpret_cast<AINotifierHandle>(app_.notifiers.size());
    return kNoErr;
  }
  AIErr SetNotifierActive(AINotifierHandle h, AIBoolean active) const override {
    auto* r = Find(h);
    if (!r) return kBadParameterErr;
    r->active = active;
    return kNoErr;
  }
  AIErr GetNotifierType(AINotifierHandle h, const char** type) const override {
    auto* r = Find(h);
    if (!r) return kBadParameterErr;
    *type = r->type.c_str();
    return kNoErr;
  }
  // The registrations are not consulted here; the type and data go to app_.deliverNotification
  // when it is set, and with no deliverer the call succeeds without delivering anything. An empty
  // type is refused.
  AIErr Notify(const char* type, void* data) const override {
    if (!type || !*type) return kBadParameterErr;
    app_.journal.Record(std::string("notifier.send ") + type);
    return app_.deliverNotification ? app_.deliverNotification(type, data) : kNoErr;
  }

 private:
  // Handle 3 maps to notifiers[2]; a null handle (0) or one past the list size gives nullptr,
  // which callers turn into kBadParameterErr.
  NotifierRegistration* Find(AINotifierHandle h) const {
    auto i = reinterpret_cast<std::size_t>(h);
    return i >= 1 && i <= app_.notifiers.size() ? &app_.notifiers[i - 1] : nullptr;
  }
  HostApp& app_;
};

// Items and groups live in app_.menuItems and app_.menuGroups, with handles as 1-based indices. A
// removed item stays in the list with its removed flag set, so later item handles keep their
// meaning and Item() treats it as gone.
class MenuImpl final : public AIMenuSuite {
 public:
  explicit MenuImpl(HostApp& app) : app_(app) {}
  AIErr AddMenuItem(SPPluginRef self, const char* name, const char* group, const char16_t* text,
                    std::uint32_t options, AIMenuItemHandle* item) const override {
    *item = nullptr;
    if (!name || !group || !text) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("menu.addItem"); e != kNoErr) return e;
    // An item can only go into a group that already exists, so a plugin must add the group before
    // its items; an unknown group gives kNotFoundErr.
    if (app_.FindMenuGroup(group) < 0) return kNotFoundErr;
    app_.menuItems.push_back({name, group, text, options, true, false, self});
    app_.journal.Record(std::string("menu.addItem ") + name);
    *item = reinterpret_cast<AIMenuItemHandle>(app_.menuItems.size());
    return kNoErr;
  }
  // Adding a group whose name already exists is not an error: that group's options are replaced
  // and its existing handle is returned. A new group stores nearGroup, or "" for null, and parent
  // item -1, which marks it as not a submenu.
  AIErr AddMenuGroup(const char* name, std::uint32_t options, const char* nearGroup, AIMenuGroup* group) const override {
    *group = nullptr;
    if (!name) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("menu.addGroup"); e != kNoErr) return e;
    int i = app_.FindMenuGroup(name);
    if (i < 0) {
      app_.menuGroups.push_back({name, options, nearGroup ? nearGroup : "", -1});
      i = static_cast<int>(app_.menuGroups.size()) - 1;
    } else {
      app_.menuGroups[i].options = options;
    }
    app_.journal.Record(std::string("menu.addGroup ") + name + " " + std::to_string(options));
    *group = reinterpret_cast<AIMenuGroup>(static_cast<std::size_t>(i + 1));
    return kNoErr;
  }
  // The parent must be a live item, and a name that already exists is refused here, unlike in
  // AddMenuGroup. The group stores the item's 0-based index, so item handle 2 is stored as 1.
  AIErr AddMenuGroupAsSubMenu(const char* name, std::uint32_t options, AIMenuItemHandle parent,
                              AIMenuGroup* group) const override {
    *group = nullptr;
    if (!name || !Item(parent)) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("menu.addGroup"); e != kNoErr) return e;
    if (app_.FindMenuGroup(name) >= 0) return kBadParameterErr;
    app_.menuGroups.push_back({name, options, "", static_cast<int>(reinterpret_cast<std::size_t>(parent)) - 1});
    app_.journal.Record(std::string("menu.addSubMenu ") + name);
    *group = reinterpret_cast<AIMenuGroup>(app_.menuGroups.size());
    return kNoErr;
  }
  AIErr GetMenuItemName(AIMenuItemHandle h, const char** name) const override {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    *name = it->name.c_str();
    return kNoErr;
  }
  // Unlike GetMenuItemName, reading the text passes through a fault check, so a script can make
  // only this read fail.
  AIErr GetItemText(AIMenuItemHandle h, std::u16string* text) const override {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("menu.getText"); e != kNoErr) return e;
    *text = it->text;
    return kNoErr;
  }
  AIErr SetItemText(AIMenuItemHandle h, const char16_t* text) const override {
    auto* it = Item(h);
    if (!it || !text) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("menu.setText"); e != kNoErr) return e;
    it->text = text;
    return kNoErr;
  }
  // Enable, disable and check all go through Set, which fails only for a dead or removed handle.
  AIErr EnableItem(AIMenuItemHandle h) const override { return Set(h, [](MenuItem& m) { m.enabled = true; }); }
  AIErr DisableItem(AIMenuItemHandle h) const override { return Set(h, [](MenuItem& m) { m.enabled = false; }); }
  AIErr IsItemEnabled(AIMenuItemHandle h, AIBoolean* v) const override {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    *v = it->enabled;
    return kNoErr;
  }
  AIErr CheckItem(AIMenuItemHandle h, AIBoolean c) const override {
    // Any nonzero AIBoolean counts as checked.
    return Set(h, [c](MenuItem& m) { m.checked = c != 0; });
  }
  AIErr IsItemChecked(AIMenuItemHandle h, AIBoolean* v) const override {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    *v = it->checked;
    return kNoErr;
  }
  AIErr RemoveMenuItem(AIMenuItemHandle h) const override {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    // The item is only marked, so the indices of the items after it, and therefore their handles,
    // do not shift.
    it->removed = true;
    // A submenu shown under the item goes with it.
    const int index = static_cast<int>(reinterpret_cast<std::size_t>(h)) - 1;
    // Every group whose parent index equals this item's 0-based index is erased.
    std::erase_if(app_.menuGroups, [index](const MenuGroupRecord& g) { return g.parentItem == index; });
    app_.journal.Record("menu.removeItem " + it->name);
    return kNoErr;
  }
  // Command IDs are 1-based into app_.commands. The name is journaled before the fault check, so a
  // refused command still shows in the journal.
  AIErr InvokeCommand(AICommandID command) const override {
    if (command < 1 || static_cast<std::size_t>(command) > app_.commands.size()) return kBadParameterErr;
    const HostCommand& c = app_.commands[static_cast<std::size_t>(command) - 1];
    app_.journal.Record("command " + c.name);
    if (AIErr e = app_.faults.Check("command.", c.name.c_str()); e != kNoErr) return e;
    return c.run();
  }

 private:
  // Returns nullptr for 0, for a handle past the list and for a removed item, so every item method
  // rejects all three with kBadParameterErr.
  MenuItem* Item(AIMenuItemHandle h) const {
    auto i = reinterpret_cast<std::size_t>(h);
    return i >= 1 && i <= app_.menuItems.size() && !app_.menuItems[i - 1].removed ? &app_.menuItems[i - 1] : nullptr;
  }
  // Applies f to the live item the handle names, or returns kBadParameterErr without calling f.
  template <class F>
  AIErr Set(AIMenuItemHandle h, F f) const {
    auto* it = Item(h);
    if (!it) return kBadParameterErr;
    f(*it);
    return kNoErr;
  }
  HostApp& app_;
};

// Typed reads and writes on app_.preferences, keyed by prefix and key, with a null prefix or key
// stored as "". Writes are journaled as "pref.put prefix/key"; reads are not.
class PreferenceImpl final : public AIPreferenceSuite {
 public:
  explicit PreferenceImpl(HostApp& app) : app_(app) {}
  // The value is read into a local bool and copied to *v only on success, so a failed read leaves
  // the caller's value untouched.
  AIErr GetBooleanPreference(const char* p, const char* k, AIBoolean* v) const override {
    bool b = false;
    AIErr e = Get(p, k, &b);
    if (e == kNoErr) *v = b;
    return e;
  }
  // Any nonzero value is stored as true.
  AIErr PutBooleanPreference(const char* p, const char* k, AIBoolean v) const override { return Put(p, k, v != 0); }
  AIErr GetIntegerPreference(const char* p, const char* k, std::int32_t* v) const override { return Get(p, k, v); }
  AIErr PutIntegerPreference(const char* p, const char* k, std::int32_t v) const override { return Put(p, k, v); }
  AIErr GetRealPreference(const char* p, const char* k, AIReal* v) const override { return Get(p, k, v); }
  AIErr PutRealPreference(const char* p, const char* k, AIReal v) const override { return Put(p, k, v); }
  AIErr GetStringPreference(const char* p, const char* k, std::string* v) const override { return Get(p, k, v); }
  AIErr PutStringPreference(const char* p, const char* k, const char* v) const override {
    // A null string is stored as an empty one.
    return Put(p, k, std::string(v ? v : ""));
  }
  AIErr GetPointPreference(const char* p, const char* k, AIPoint* v) const override { return Get(p, k, v); }
  AIErr PutPointPreference(const char* p, const char* k, AIPoint v) const override { return Put(p, k, v); }
  AIErr RemovePreference(const char* p, const char* k) const override {
    return app_.preferences.Remove(p ? p : "", k ? k : "");
  }

 private:
  // The fault key uses only the key, so a script that refuses a key refuses it under every prefix.
  template <class T>
  AIErr Get(const char* p, const char* k, T* v) const {
    if (AIErr e = app_.faults.Check("pref.get:", k); e != kNoErr) return e;
    return app_.preferences.Get(p ? p : "", k ? k : "", v);
  }
  // Each typed put builds a Preferences::Value from its argument. The fault check runs before
  // anything is stored, so a refused put changes nothing and is not journaled.
  AIErr Put(const char* p, const char* k, Preferences::Value v) const {
    if (AIErr e = app_.faults.Check("pref.put:", k); e != kNoErr) return e;
    app_.preferences.Put(p ? p : "", k ? k : "", std::move(v));
    app_.journal.Record(std::string("pref.put ") + (p ? p : "") + "/" + (k ? k : ""));
    return kNoErr;
  }
  HostApp& app_;
};

// Application contexts form a strict stack on app_.contextDepth, and a handle is the depth just
// after its push. Additional contexts are serial numbers kept in app_.additionalContexts until
// they are handed back.
class ContextImpl final : public AIContextSuite {
 public:
  explicit ContextImpl(HostApp& app) : app_(app) {}
  AIErr PushAppContext(SPPluginRef, AIAppContextHandle* ctx) const override {
    ++app_.contextDepth;
    app_.journal.Record("context.push");
    *ctx = reinterpret_cast<AIAppContextHandle>(static_cast<std::size_t>(app_.contextDepth));
    return kNoErr;
  }
  AIErr PopAppContext(AIAppContextHandle ctx) const override {
    // A pop must name the innermost context. With two pushes, popping handle 1 fails, logs
    // "context popped out of order: 1 at depth 2" and leaves the depth at 2. A null handle also
    // fails. The journal records the pop in every case.
    auto depth = static_cast<int>(reinterpret_cast<std::size_t>(ctx));
    app_.journal.Record("context.pop");
    if (depth != app_.contextDepth || depth == 0) {
      app_.contextErrors.push_back("context popped out of order: " + std::to_string(depth) + " at depth " +
                                   std::to_string(app_.contextDepth));
      return kBadParameterErr;
    }
    --app_.contextDepth;
    return kNoErr;
  }
  AIErr GetPlatformAppWindow(ui::WindowRef* window) const override {
    if (!window) return kBadParameterErr;
    *window = toolkit::MainWindow();
    // Returns kCantHappenErr when the toolkit has no main window.
    return *window ? kNoErr : kCantHappenErr;
  }
  AIErr GetAdditionalContext(AIAppContextHandle* ctx) const override {
    if (!ctx) return kBadParameterErr;
    *ctx = nullptr;
    // A refusal is journaled as well, and *ctx stays null.
    if (AIErr e = app_.faults.Check("context.additional"); e != kNoErr) {
      app_.journal.Record("context.additional refused");
      return e;
    }
    // The serial is pre-incremented, so the first handle is 1, and numbers are not reused after
    // release.
    const std::size_t n = ++app_.additionalContextSerial;
    app_.additionalContexts.insert(n);
    app_.journal.Record("context.additional " + std::to_string(n));
    *ctx = reinterpret_cast<AIAppContextHandle>(n);
    return kNoErr;
  }
  // The context handle must still be outstanding. Erasing it means a second release of the same
  // handle fails.
  AIErr ReleaseAdditionalContext(AIAppContextHandle ctx, AIDocumentHandle document) const override {
    const auto n = reinterpret_cast<std::size_t>(ctx);
    doc::DocumentList& docs = doc::Documents(app_);
    if (!app_.additionalContexts.erase(n)) {
      app_.contextErrors.push_back("additional application context handed back that was not given out: " +
                                   std::to_string(n));
      return kBadParameterErr;
    }
    const doc::Document* d = document ? docs.Resolve(document) : nullptr;
    app_.journal.Record("context.additional.back " + std::to_string(n) + " " +
                        (d ? (d->filePath.empty() ? std::string("untitled") : d->filePath) : std::string("none")));
    // An unresolvable document handle gives kBadParameterErr even though the context has already
    // been released and journaled (as "none"). A null document is accepted.
    return document && !d ? kBadParameterErr : kNoErr;
  }

 private:
  HostApp& app_;
};

class RuntimeImpl final : public AIRuntimeSuite {
 public:
  explicit RuntimeImpl(HostApp& app) : app_(app) {}
  AIErr GetAppMajorVersion(std::int32_t* v) const override {
    *v = app_.Options().majorVersion;
    return kNoErr;
  }
  AIErr GetAppMinorVersion(std::int32_t* v) const override {
    *v = app_.Options().minorVersion;
    return kNoErr;
  }
  AIErr GetAppName(std::string* n) const override {
    *n = "QAVI stand-in host";
    return kNoErr;
  }
  AIErr GetAppRevisionVersion(std::int32_t* v) const override {
    *v = app_.Options().revisionVersion;
    return kNoErr;
  }

 private:
  HostApp& app_;
};

class FoldersImpl final : public AIFoldersSuite {
 public:
  explicit FoldersImpl(HostApp& app) : app_(app) {}
  // Each folder type maps to a path under the home folder, the settings folder or the plugin
  // file's folder; any other type gives kBadParameterErr.
  AIErr FindFolder(AIFolderType type, AIBoolean create, std::string* path) const override {
    namespace fs = std::filesystem;
    fs::path p;
    switch (type) {
      case AIFolderType::kUserHome: p = app_.Options().home; break;
      case AIFolderType::kHostPreferences: p = app_.SettingsFolder(); break;
      case AIFolderType::kPlugins: p = app_.Options().pluginFile.parent_path(); break;
      case AIFolderType::kTemporary: p = app_.SettingsFolder() / "tmp"; break;
      case AIFolderType::kUserDocuments: p = app_.Options().home / "Documents"; break;
      case AIFolderType::kUserSupport: p = app_.SettingsFolder() / "Support"; break;
      default: return kBadParameterErr;
    }
    // The error_code overloads turn filesystem failures into return codes instead of exceptions. A
    // failed create is therefore ignored here and shows up only through the directory test below.
    std::error_code ec;
    if (create) fs::create_directories(p, ec);
    // The result is reported only if a directory exists there, whether or not create was asked.
    if (!fs::is_directory(p, ec)) return kNotFoundErr;
    *path = p.string();
    return kNoErr;
  }

 private:
  HostApp& app_;
};

// Pure std::filesystem path handling with no host state; only Exists touches the disk.
class FilePathImpl final : public AIFilePathSuite {
 public:
  AIErr Join(const char* folder, const char* name, std::string* path) const override {
    if (!folder || !name) return kBadParameterErr;
    *path = (std::filesystem::path(folder) / name).string();
    return kNoErr;
  }
  AIErr GetParent(const char* path, std::string* parent) const override {
    if (!path) return kBadParameterErr;
    *parent = std::filesystem::path(path).parent_path().string();
    return kNoErr;
  }
  AIErr GetFileName(const char* path, std::string* name) const override {
    if (!path) return kBadParameterErr;
    *name = std::filesystem::path(path).filename().string();
    return kNoErr;
  }
  AIErr Exists(const char* path, AIBoolean folder, AIBoolean* exists) const override {
    if (!path) return kBadParameterErr;
    std::error_code ec;
    *exists = folder ? std::filesystem::is_directory(path, ec) : std::filesystem::is_regular_file(path, ec);
    return kNoErr;
  }
};

// Names are kept per SPPluginRef in app_.pluginNames. Every ref reports the same plugin file path
// from the options.
class PluginsImpl final : public SPPluginsSuite {
 public:
  explicit PluginsImpl(HostApp& app) : app_(app) {}
  AIErr GetPluginFilePath(SPPluginRef, std::string* path) const override {
    *path = app_.Options().pluginFile.string();
    return kNoErr;
  }
  AIErr SetPluginName(SPPluginRef self, const char* name) const override {
    app_.pluginNames[self] = name ? name : "";
    return kNoErr;
  }
  AIErr GetPluginName(SPPluginRef self, std::string* name) const override {
    auto it = app_.pluginNames.find(self);
    // A plugin that has not set its name gets kNotFoundErr.
    if (it == app_.pluginNames.end()) return kNotFoundErr;
    *name = it->second;
    return kNoErr;
  }

 private:
  HostApp& app_;
};

// One counter is shared by all plugins, and a release that would take it below zero is refused.
class AccessImpl final : public SPAccessSuite {
 public:
  explicit AccessImpl(HostApp& app) : app_(app) {}
  AIErr AcquirePlugin(SPPluginRef) const override {
    ++app_.pluginAccessCount;
    return kNoErr;
  }
  AIErr ReleasePlugin(SPPluginRef) const override {
    if (app_.pluginAccessCount == 0) return kBadParameterErr;
    --app_.pluginAccessCount;
    return kNoErr;
  }

 private:
  HostApp& app_;
};

// A null pointer is accepted only with a zero length, which yields an empty string. A failed
// conversion gives kEncodingInvalidBytesErr.
class UnicodeImpl final : public AIUnicodeStringSuite {
 public:
  AIErr FromUtf8(const char* text, std::size_t bytes, std::u16string* out) const override {
    if (!text && bytes) return kBadParameterErr;
    // The length is passed explicitly, so embedded NUL units are converted rather than ending the
    // text.
    return Utf8ToUtf16(std::string(text ? text : "", bytes), out) ? kNoErr : kEncodingInvalidBytesErr;
  }
  AIErr ToUtf8(const char16_t* text, std::size_t units, std::string* out) const override {
    if (!text && units) return kBadParameterErr;
    return Utf16ToUtf8(std::u16string(text ? text : u"", units), out) ? kNoErr : kEncodingInvalidBytesErr;
  }
};

// Shift_JIS as the Windows code page 932 with two host rules: the byte 0x7E reads as the overline
// U+203E (and the overline and "~" both write as 0x7E); the yen sign writes as 0x5C, reported '~Map'
// because it reads back as "\".
class EncodingImpl final : public AICharacterEncodingSuite {
 public:
  explicit EncodingImpl(HostApp& app) : app_(app) {}
  // Only UTF-8 and Shift_JIS are accepted, with the system Japanese code as an alias of Shift_JIS.
  // Output is copied only when it fits in cap. A UTF-8 to Shift_JIS conversion that hits the
  // mapping to "\" still writes its output but returns kEncodingLossyErr, so callers must treat
  // that code as a usable result.
  AIErr ConvertBuffer(const void* src, std::size_t srcBytes, std::int32_t srcEnc, void* dst, std::size_t cap,
                      std::int32_t dstEnc, std::size_t* dstBytes) const override {
    *dstBytes = 0;
    // A null source or destination is allowed only with a zero size.
    if ((!src && srcBytes) || (!dst && cap)) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("encoding.convert"); e != kNoErr) return e;
    auto known = [](std::int32_t e) { return e == kAIUTF8CharacterEncoding || e == kAIShiftJISCharacterEncoding; };
    // The system's Japanese code page converts as Shift_JIS does here.
    if (srcEnc == kAISystemJapaneseCharacterEncoding) srcEnc = kAIShiftJISCharacterEncoding;
    if (dstEnc == kAISystemJapaneseCharacterEncoding) dstEnc = kAIShiftJISCharacterEncoding;
    if (!known(srcEnc) || !known(dstEnc)) return kBadParameterErr;
    std::string in(static_cast<const char*>(src), srcBytes);
    std::string out;
    AIErr err = kNoErr;
    // With the same encoding on both sides the input is only checked and then passed through byte
    // for byte; for Shift_JIS the converted text is thrown away by the copy below.
    if (srcEnc == dstEnc) {
      if (srcEnc == kAIUTF8CharacterEncoding) {
        std::u16string probe;
        if (!Utf8ToUtf16(in, &probe)) return kEncodingInvalidBytesErr;
      } else if (AIErr e = SjisToUtf8(in, &out); e != kNoErr) {
        return e;
      }
      out = in;
    } else if (srcEnc == kAIShiftJISCharacterEncoding) {
      err = SjisToUtf8(in, &out);
      if (err != kNoErr) return err;
    } else {
      err = Utf8ToSjis(in, &out);
      // kEncodingLossyErr does not stop the conversion here, so the output is still copied and
      // that code is returned at the end.
      if (err != kNoErr && err != kEncodingLossyErr) return err;
    }
    // When the result is too long, dst is untouched and *dstBytes stays 0.
    if (out.size() > cap) return kEncodingBufferTooShortErr;
    std::memcpy(dst, out.data(), out.size());
    *dstBytes = out.size();
    return err;
  }

 private:
  // Runs one iconv conversion into a buffer of four times the input size plus 16, then trims the
  // buffer to the bytes written. If the converter cannot be opened, the result is kCantHappenErr.
  // EILSEQ while reading UTF-8 means a character with no target mapping, giving
  // kEncodingUnmappableErr; any other failure gives kEncodingInvalidBytesErr.
  static AIErr Iconv(const char* to, const char* from, const std::string& in, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return kCantHappenErr;
    // For example, 10 input bytes get 56 bytes of room.
    std::string buf(in.size() * 4 + 16, '\0');
    // iconv's signature takes a non-const char**, so the const has to be cast away.
    char* ip = const_cast<char*>(in.data());
    std::size_t il = in.size();
    char* op = buf.data();
    std::size_t ol = buf.size();
    std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    // errno is saved before iconv_close, which may change it.
    int err = errno;
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return err == EILSEQ && std::strcmp(from, "UTF-8") == 0 ? kEncodingUnmappableErr
                                                                                                      : kEncodingInvalidBytesErr;
    buf.resize(buf.size() - ol);
    *out = std::move(buf);
    return kNoErr;
  }
  // Splits the input into runs that iconv converts from CP932, cutting at each standalone 0x7E,
  // which emits the overline bytes directly. For input X 7E Y, X is flushed through iconv, the
  // overline bytes are appended, and then Y starts a new run.
  static AIErr SjisToUtf8(const std::string& in, std::string* out) {
    out->clear();
    // Convert run by run so that 0x7E (a single byte, never a trail byte here) reads as the overline.
    std::string run;
    auto flush = [&]() -> AIErr {
      if (run.empty()) return kNoErr;
      std::string part;
      if (AIErr e = Iconv("UTF-8", "CP932", run, &part); e != kNoErr) return e;
      *out += part;
      run.clear();
      return kNoErr;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
      auto c = static_cast<unsigned char>(in[i]);
      // A lead byte takes the following byte with it as a pair, so a trail byte equal to 0x7E
      // stays inside the run.
      bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      if (lead) {
        // A lead byte at the very end has no trail byte, so the input is invalid.
        if (i + 1 >= in.size()) return kEncodingInvalidBytesErr;
        run += in[i];
        run += in[++i];
      } else if (c == 0x7E) {
        if (AIErr e = flush(); e != kNoErr) return e;
        *out += "\xE2\x80\xBE";
      } else {
        run += in[i];
      }
    }
    // Converts the last run; empty input gives empty output and kNoErr.
    return flush();
  }
  // Validates the whole input as UTF-8 first, then scans it. The overline's three bytes become
  // '~', and the two-byte sequence that writes as "\" marks the result lossy. Each stretch between
  // these sequences goes to iconv in one call, so text, overline, text becomes iconv(text), '~',
  // iconv(text).
  static AIErr Utf8ToSjis(const std::string& in, std::string* out) {
    std::u16string probe;
    if (!Utf8ToUtf16(in, &probe)) return kEncodingInvalidBytesErr;
    std::string s;
    bool lossy = false;
    for (std::size_t i = 0; i < in.size();) {
      if (in.compare(i, 3, "\xE2\x80\xBE") == 0) { s += '~'; i += 3; }
      else if (in.compare(i, 2, "\xC2\xA5") == 0) { s += '\\'; i += 2; lossy = true; }
      else {
        std::size_t j = i;
        while (j < in.size() && in.compare(j, 3, "\xE2\x80\xBE") != 0 && in.compare(j, 2, "\xC2\xA5") != 0) ++j;
        std::string part;
        if (AIErr e = Iconv("CP932", "UTF-8", in.substr(i, j - i), &part); e != kNoErr) return e;
        s += part;
        i = j;
      }
    }
    *out = std::move(s);
    return lossy ? kEncodingLossyErr : kNoErr;
  }
  HostApp& app_;
};

// Every alert, question and dialog is journaled and then answered from app_.user.Take, keyed by
// kind and text; with no scripted answer the call returns kCanceledErr.
class UserImpl final : public AIUserSuite {
 public:
  explicit UserImpl(HostApp& app) : app_(app) {}
  AIErr ErrorAlert(const char16_t* m) const override { return Inform("error", m); }
  AIErr WarningAlert(const char16_t* m) const override { return Inform("warning", m); }
  AIErr MessageAlert(const char16_t* m) const override { return Inform("message", m); }
  AIErr OKCancelAlert(const char16_t* m, AIBoolean* ok) const override {
    auto a = Ask("ok-cancel", m);
    if (!a) return kCanceledErr;
    *ok = a->kind == Answer::Kind::kOk || a->kind == Answer::Kind::kYes;
    return kNoErr;
  }
  AIErr YesNoAlert(const char16_t* m, AIBoolean* yes) const override {
    auto a = Ask("yes-no", m);
    if (!a) return kCanceledErr;
    *yes = a->kind == Answer::Kind::kYes || a->kind == Answer::Kind::kOk;
    return kNoErr;
  }
  AIErr YesNoCancelAlert(const char16_t* m, AIAnswer* ans) const override {
    auto a = Ask("yes-no-cancel", m);
    if (!a) return kCanceledErr;
    *ans = a->kind == Answer::Kind::kYes || a->kind == Answer::Kind::kOk ? AIAnswer::kYes
           : a->kind == Answer::Kind::kNo                              ? AIAnswer::kNo
                                                                       : AIAnswer::kCancel;
    return kNoErr;
  }
  // Answered ok (the box left clear) or yes (the box ticked).
  AIErr InformationAlertWithDontShow(const char16_t* m, AIBoolean* dontShowAgain) const override {
    // The journal uses the kind "alert.information", while the answer is taken under
    // "information".
    app_.journal.Record("alert.information " + U8(m));
    auto a = app_.user.Take("information", U8(m));
    if (!a) return kCanceledErr;
    *dontShowAgain = a->kind == Answer::Kind::kYes;
    return kNoErr;
  }
  AIErr GetInputFromUser(const char16_t* title, const char16_t* prompt, const char16_t* initial,
                         std::u16string* text) const override {
    auto a = app_.user.Take("input", U8(title) + " / " + U8(prompt));
    // A text answer must be valid UTF-8 or the call gives kBadParameterErr. Any other accepted
    // kind, such as ok, keeps the initial text, and a null initial gives "".
    if (!a || a->kind == Answer::Kind::kCancel || a->kind == Answer::Kind::kNo) return kCanceledErr;
    if (a->kind == Answer::Kind::kText) {
      if (!Utf8ToUtf16(a->text, text)) return kBadParameterErr;
    } else {
      *text = initial ? initial : u"";
    }
    return kNoErr;
  }
  AIErr GetFolder(const char16_t* title, std::string* folder) const override { return Path("folder", title, folder); }
  AIErr GetFileToOpen(const char16_t* title, const char16_t* filter, std::string* path) const override {
    // The dialog starts in the folder *path names; the journal shows it with the filter's pairs.
    app_.journal.Record("dialog.open-file from \"" + *path + "\" filter " + FilterPairs(filter));
    return Path("open-file", title, path);
  }
  AIErr GetFileToSave(const char16_t* title, const char16_t*, std::string* path) const override {
    // The save dialog ignores its filter.
    return Path("save-file", title, path);
  }
  AIErr SetProgressText(const char16_t* t) const override {
    app_.journal.Record("progress.text " + U8(t));
    return kNoErr;
  }
  AIErr UpdateProgress(std::int32_t cur, std::int32_t max) const override {
    app_.journal.Record("progress " + std::to_string(cur) + "/" + std::to_string(max));
    return kNoErr;
  }
  AIErr CloseProgress() const override {
    app_.journal.Record("progress.close");
    // A scripted cancel lasts until the progress bar closes.
    app_.events.cancelAfter.reset();
    return kNoErr;
  }
  // Each call counts one query. The answer is yes when a cancel was requested or the count has
  // reached cancelAfter: with cancelAfter 3, queries 1 and 2 answer no, and query 3 and later
  // answer yes until CloseProgress clears it.
  AIBoolean Cancelled() const override {
    auto& ev = app_.events;
    ++ev.cancelQueries;
    const bool yes = app_.progressCancelRequested || (ev.cancelAfter && ev.cancelQueries >= *ev.cancelAfter);
    app_.journal.Record(std::string("progress.cancelled? ") + (yes ? "yes" : "no"));
    return yes;
  }
  AIErr SetCursor(std::int32_t id, AIResourceManagerHandle manager) const override {
    // Only the wait and arrow cursors are accepted, and the manager handle must be nonzero.
    if (!manager || (id != kAIWaitCursorId && id != kAIArrowCursorId)) return kBadParameterErr;
    const auto n = reinterpret_cast<std::size_t>(manager);
    // The handle is checked against the number of managers currently counted; with two created,
    // handle 3 is refused.
    if (n > static_cast<std::size_t>(app_.resourceManagers)) return kBadParameterErr;
    app_.events.cursor = id == kAIWaitCursorId ? "wait" : "arrow";
    app_.journal.Record("cursor " + app_.events.cursor);
    return kNoErr;
  }
  // Each call raises the total and the call counter, and the journal shows the total. A scripted
  // key whose atCall is at or below this call number is applied to app_.keysDown and erased, so it
  // fires once, on the first call that reaches its number. Pending notifications, such as a
  // completed save, are delivered after the keys.
  AIErr ProcessPendingEvents() const override {
    auto& ev = app_.events;
    ++ev.pendingEventsTotal;
    const int call = ++ev.pendingEventsCalls;
    app_.journal.Record("events " + std::to_string(ev.pendingEventsTotal));
    // Scripted keys go down when their call comes.
    static constexpr const char* kKeyNames[] = {"shift", "alt", "ctrl"};
    for (auto it = ev.keys.begin(); it != ev.keys.end();) {
      if (it->atCall <= call) {
        if (it->down) {
          app_.keysDown.insert(it->key);
        } else {
          app_.keysDown.erase(it->key);
        }
        // it->key indexes the three names, so it has to be 0, 1 or 2.
        app_.journal.Record(std::string("key ") + kKeyNames[it->key] + (it->down ? " down" : " up"));
        it = ev.keys.erase(it);
      } else {
        ++it;
      }
    }
    // Notifications of work the host finished since (a completed save) come now.
    app_.DeliverPendingNotifications();
    return kNoErr;
  }
  AIErr CreateResourceManagerHandle(AIResourceManagerHandle* h) const override {
    // A handle is the count after the increment, so the first manager is 1.
    ++app_.resourceManagers;
    *h = reinterpret_cast<AIResourceManagerHandle>(static_cast<std::size_t>(app_.resourceManagers));
    return kNoErr;
  }
  AIErr DisposeResourceManagerHandle(AIResourceManagerHandle h) const override {
    // Disposal only lowers the count; it does not record which handle went away.
    if (!h || app_.resourceManagers == 0) return kBadParameterErr;
    --app_.resourceManagers;
    return kNoErr;
  }
  AIErr FormatReal(AIReal value, std::int32_t precision, std::u16string* text) const override {
    std::string s;
    AIErr e = measure::FormatReal(value, precision, &s);
    // The text is set only when formatting succeeds; on failure the caller's string is left as it
    // was.
    if (e == kNoErr) Utf8ToUtf16(s, text);
    return e;
  }
  AIErr FormatMeasurement(AIReal points, std::int32_t unit, std::int32_t precision,
                          std::u16string* text) const override {
    std::string s;
    AIErr e = measure::FormatMeasurement(points, unit, precision, &s);
    if (e == kNoErr) Utf8ToUtf16(s, text);
    return e;
  }
  AIErr ParseReal(const char16_t* text, AIReal* value) const override {
    if (!text || !value) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("user.parseReal"); e != kNoErr) return e;
    // The UTF-8 form of the text is parsed by measure::ParseReal, which supplies the result code.
    return measure::ParseReal(U8(text), value);
  }
  AIErr EvaluateMeasurement(const char16_t* text, const AIMeasurementOptions& options, std::u16string* normalised,
                            AIReal* value) const override {
    if (!text || !normalised || !value) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("user.evaluate"); e != kNoErr) return e;
    std::string s;
    AIErr e = measure::Evaluate(U8(text), options, &s, value);
    // The normalised text is written only when the evaluation succeeds.
    if (e == kNoErr) Utf8ToUtf16(s, normalised);
    return e;
  }


 private:
  // A question, in the journal as "question.KIND TEXT" (a script reads what it was asked there).
  std::optional<Answer> Ask(const char* kind, const char16_t* m) const {
    app_.journal.Record(std::string("question.") + kind + " " + U8(m));
    // The answer is keyed by kind and question text, so a script can answer each question
    // separately.
    return app_.user.Take(kind, U8(m));
  }
  AIErr Inform(const char* kind, const char16_t* m) const {
    app_.journal.Record(std::string("alert.") + kind + " " + U8(m));
    auto a = app_.user.Take(kind, U8(m));
    // Any answer acknowledges an alert; its kind is ignored.
    return a ? kNoErr : kCanceledErr;
  }
  // "name=pattern" for each pair of a filter list (NUL-ended texts, ended by an empty one), joined by "|".
  static std::string FilterPairs(const char16_t* filter) {
    std::string pairs;
    // Walks name, NUL, pattern, NUL pairs and stops at an empty name. For example,
    // u"Text\0*.txt\0\0" gives "Text=*.txt".
    for (const char16_t* p = filter; p && *p;) {
      const std::u16string name(p);
      p += name.size() + 1;
      const std::u16string pattern(p);
      // An empty pattern already sits on the list's final NUL, so stepping 0 lets the loop test
      // see it instead of reading past the end.
      p += pattern.size() + (pattern.empty() ? 0 : 1);
      if (!pairs.empty()) pairs += '|';
      pairs += U8(name.c_str()) + "=" + U8(pattern.c_str());
    }
    return pairs;
  }
  // A file or folder dialog gives a full path, as the system's dialogs do: a relative answer is
  // taken below the user folder (the host program's output folder).
  AIErr Path(const char* kind, const char16_t* title, std::string* out) const {
    auto a = app_.user.Take(kind, U8(title));
    // Only a text answer counts as a choice; anything else, or no answer, cancels.
    if (!a || a->kind != Answer::Kind::kText) return kCanceledErr;
    *out = app_.FullUserPath(a->text);
    return kNoErr;
  }
  HostApp& app_;
};

// An object with no functions, registered for every name in the two suite tables.
struct EmptySuite {};

}  // namespace

// Owns one object per suite, all bound to the same HostApp except the file-path and Unicode
// suites, which use no host state.
struct Suites::Impl {
  explicit Impl(HostApp& app)
      : basic(app), blocks(app), notifier(app), menu(app), preference(app), context(app), runtime(app),
        folders(app), plugins(app), access(app), encoding(app), user(app) {}
  BasicSuiteImpl basic;
  BlocksImpl blocks;
  NotifierImpl notifier;
  MenuImpl menu;
  PreferenceImpl preference;
  ContextImpl context;
  RuntimeImpl runtime;
  FoldersImpl folders;
  FilePathImpl filePath;
  PluginsImpl plugins;
  AccessImpl access;
  UnicodeImpl unicode;
  EncodingImpl encoding;
  UserImpl user;
  EmptySuite empty;
  // Keeps every suite handed to Provide alive for as long as the Suites object exists.
  std::vector<std::shared_ptr<const void>> provided;
};

Suites::Suites(HostApp& app) : impl_(std::make_unique<Impl>(app)), app_(app) {}
Suites::~Suites() = default;

SPBasicSuite* Suites::Basic() { return &impl_->basic; }

// The registry gets only the raw pointer, so the shared_ptr is kept in provided to keep that
// pointer valid.
void Suites::Provide(const char* name, std::int32_t version, std::shared_ptr<const void> suite) {
  app_.suites.Add(name, version, suite.get());
  impl_->provided.push_back(std::move(suite));
}

// Table names are registered first with the empty placeholder; the concrete suites follow.
void Suites::Register(SuiteRegistry& r) {
  for (auto& s : kBasicSuiteTable) r.Add(s.name, s.version, &impl_->empty);
  for (auto& s : kRequiredSuiteTable) r.Add(s.name, s.version, &impl_->empty);
  // add takes the interface type from the pointer's static type, so each static_cast below selects
  // the kName and kVersion that suite registers under.
  auto add = [&](auto* suite) {
    using S = std::remove_pointer_t<decltype(suite)>;
    r.Add(S::kName, S::kVersion, static_cast<const S*>(suite));
  };
  add(static_cast<SPBlocksSuite*>(&impl_->blocks));
  add(static_cast<AINotifierSuite*>(&impl_->notifier));
  add(static_cast<AIMenuSuite*>(&impl_->menu));
  add(static_cast<AIPreferenceSuite*>(&impl_->preference));
  add(static_cast<AIContextSuite*>(&impl_->context));
  add(static_cast<AIRuntimeSuite*>(&impl_->runtime));
  add(static_cast<AIFoldersSuite*>(&impl_->folders));
  add(static_cast<AIFilePathSuite*>(&impl_->filePath));
  add(static_cast<SPPluginsSuite*>(&impl_->plugins));
  add(static_cast<SPAccessSuite*>(&impl_->access));
  add(static_cast<AIUnicodeStringSuite*>(&impl_->unicode));
  add(static_cast<AICharacterEncodingSuite*>(&impl_->encoding));
  add(static_cast<AIUserSuite*>(&impl_->user));
  // The document, panel and URL helpers receive this Suites object and can register their suites
  // through Provide, just as the font and draw-art suites are provided next.
  doc::ProvideDocumentSuites(app_, *this);
  Provide(AIFontSuite::kName, AIFontSuite::kVersion, fonts::MakeFontSuite(app_));
  Provide(AIDrawArtSuite::kName, AIDrawArtSuite::kVersion, MakeDrawArtSuite(app_));
  panels::ProvidePanelSuites(app_, *this);
  toolkit::ProvideUrlSuite(app_, *this);
}

}  // namespace host
