/*
 * Drives one plug-in through its PluginMain entry the way the host does: startup, notifications,
 * menu messages, reload and shutdown. Every message begins with MessageHead, which carries the
 * plug-in's self record, the globals pointer it left last time and the basic suite. Send records
 * the call in the journal, calls the entry and takes back whatever globals the plug-in stored in
 * the message. The constructor hooks Notify into the app's deliverNotification, and the destructor
 * unhooks it before closing any loaded library.
 */
#include "host/driver.h"

#include <dlfcn.h>

#include "host/doc/documents.h"
#include "platform/suites/notifier.h"
#include "host/suites.h"

namespace host {

PluginDriver::PluginDriver(HostApp& app) : app_(app) {
  self_.file = app.Options().pluginFile.string();
  // The callback captures this. The destructor clears it, so the app cannot call into a destroyed
  // driver.
  app_.deliverNotification = [this](const std::string& type, void* data) { return Notify(type, data); };
}

PluginDriver::~PluginDriver() {
  app_.deliverNotification = nullptr;
  if (library_) dlclose(library_);
}

void PluginDriver::Use(PluginMainFn entry) { entry_ = entry; }

AIErr PluginDriver::LoadLibrary(const std::string& path, std::string* error) {
  // RTLD_NOW resolves every symbol at load time, so a missing one fails here. RTLD_LOCAL keeps the
  // library's symbols out of global lookup.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    if (error) *error = dlerror();
    return kNotFoundErr;
  }
  // When PluginMain is missing, the library stays open and is closed by the destructor.
  entry_ = reinterpret_cast<PluginMainFn>(dlsym(library_, "PluginMain"));
  if (!entry_) {
    if (error) *error = "no PluginMain in " + path;
    return kNotFoundErr;
  }
  // self_.file names the loaded library from here on, replacing the path taken from the options.
  self_.file = path;
  return kNoErr;
}

SPMessageData PluginDriver::MessageHead() {
  SPMessageData d;
  d.self = &self_;
  d.globals = globals_;
  d.basic = app_.suiteObjects().Basic();
  return d;
}

AIErr PluginDriver::Send(const char* caller, const char* selector, void* message) {
  if (!entry_) return kNotFoundErr;
  app_.journal.Record(std::string("message ") + caller + "/" + selector);
  AIErr e = entry_(caller, selector, message);
  // Every message kind sent here begins with SPMessageData, so this cast reads back the globals
  // the plug-in set, whatever the kind.
  globals_ = static_cast<SPMessageData*>(message)->globals;
  return e;
}

AIErr PluginDriver::Startup() {
  SPInterfaceMessage m{MessageHead()};
  AIErr e = Send(kSPInterfaceCaller, kSPStartupSelector, &m);
  // Only a successful startup sets started_, and Shutdown depends on it.
  started_ = e == kNoErr;
  return e;
}

AIErr PluginDriver::Notify(const std::string& type, void* data) {
  AIErr first = kNoErr;

  for (std::size_t i = 0; i < app_.notifiers.size(); ++i) {
    // Copy: a handler may register more notifiers.
    NotifierRegistration r = app_.notifiers[i];
    // Only active registrations of exactly this type, made by this plug-in, receive the message.
    if (!r.active || r.type != type || r.plugin != &self_) continue;
    AINotifierMessage m;
    m.d = MessageHead();
    // The handle is the registration's index plus one, so a null handle never names a
    // registration.
    m.notifier = reinterpret_cast<AINotifierHandle>(i + 1);
    m.type = app_.notifiers[i].type.c_str();
    m.notifyData = data;
    AIErr e = Send(kCallerAINotifier, kSelectorAINotify, &m);
    // Every matching handler is called even after one fails. Only the first failure is kept and
    // returned.
    if (e != kNoErr && first == kNoErr) first = e;
  }
  // The plug-in knows the selection as it is now: a change its handler made in turn is not told again.
  if (type == kAIArtSelectionChangedNotifier)
    if (doc::Document* d = doc::Documents(app_).Current()) d->selectionNotified = d->selectionChanges;
  return first;
}

AIErr PluginDriver::AppStarted() { return Notify(kAIApplicationStartedNotifier); }

AIErr PluginDriver::MenuGo(AIMenuItemHandle item) {
  AIMenuMessage m;
  m.d = MessageHead();
  m.menuItem = item;
  return Send(kCallerAIMenu, kSelectorAIGoMenuItem, &m);
}

AIErr PluginDriver::MenuUpdate(AIMenuItemHandle item) {
  AIMenuMessage m;
  m.d = MessageHead();
  m.menuItem = item;
  return Send(kCallerAIMenu, kSelectorAIUpdateMenuItem, &m);
}

AIErr PluginDriver::Reload() {
  SPInterfaceMessage m{MessageHead()};
  return Send(kSPAccessCaller, kSPReloadSelector, &m);
}

AIErr PluginDriver::Shutdown() {
  // A Shutdown without a successful Startup, or a second Shutdown, returns kNoErr without calling
  // the plug-in.
  if (!started_) return kNoErr;
  SPInterfaceMessage m{MessageHead()};
  AIErr e = Send(kSPInterfaceCaller, kSPShutdownSelector, &m);
  started_ = false;
  return e;
}

}  // namespace host
