// The plug-in base: routes the host's caller/selector pairs to the plug-in's operations, holds the
// suites of the module's two tables, registers the application-started and -shutdown notifiers,
// keeps the plug-in access lock and a time-limited error report.
#pragma once
#include <chrono>
#include <memory>

#include "plugin/suites.h"
#include "platform/plugin_api.h"

// Pushes a host application context for its lifetime (every document change happens inside one).
class AppContext {
 public:
  explicit AppContext(SPPluginRef self);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  const struct AIContextSuite* suite_ = nullptr;
  AIAppContextHandle context_ = nullptr;
};

class Plugin {
 public:
  static constexpr std::size_t kNameBytes = 256;

  explicit Plugin(SPPluginRef self);
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The base dispatcher: "AI Notifier"/"AI Notify" inside a pushed application context (the
  // application-started notifier first reaches AfterAppStarted, and HandleNotifier only when that
  // returned 0), "AI Menu"/"AI Go" to HandleMenuCommand, "AI Menu"/"AI Update" to UpdateMenuItems;
  // "SP Interface"/"Startup" and the access messages are answered with 0; anything else gives '!MSG'.
  AIErr Message(const char* caller, const char* selector, void* message);

  // Base start-up: makes this the module's plug-in object, acquires the suites of both tables,
  // gives the host the plug-in name, registers the application-started and -shutdown notifiers
  // and takes the first access lock. Derived start-ups call it first.
  virtual AIErr StartUp(SPInterfaceMessage* message);
  // Called for the application-started notification, before HandleNotifier.
  virtual AIErr AfterAppStarted(AINotifierMessage* message);
  // Base shutdown: drops the lock (releasing access at 0), releases the suites and clears the
  // module's plug-in object. Derived shutdowns call it last.
  virtual AIErr ShutDown(SPInterfaceMessage* message);
  virtual AIErr SetPluginInstance(Plugin* plugin);
  virtual AIErr HandleNotifier(AINotifierMessage* message);
  virtual AIErr HandleMenuCommand(AIMenuMessage* message);
  virtual AIErr UpdateMenuItems(AIMenuMessage* message);

  // "SP Access"/"Reload": the object becomes the module's plug-in object again and re-acquires
  // the suites when it does not hold them.
  AIErr Reload(SPInterfaceMessage* message);
  void ClearAppNotifiers();

  void SetName(const char* name);
  const char* Name() const { return name_; }
  SPPluginRef PluginRef() const { return self_; }
  bool HoldsSuites() const { return suites_ != nullptr; }
  AINotifierHandle AppStartedNotifier() const { return appStartedNotifier_; }
  AINotifierHandle AppShutdownNotifier() const { return appShutdownNotifier_; }

  // Records a failure (code, time) without showing anything; a repeat of the last code within the
  // repeat time-out is not recorded again. Writes one debug line per recorded report.
  void ReportError(AIErr code, const char* caller, const char* selector, void* message);
  // The same report for failures without an object (start-up, allocation).
  static void ReportErrorStatic(AIErr code);

 protected:
  AIErr AcquireSuites();
  void ReleaseSuites();
  // Takes (lock) or drops one access lock; plug-in access is acquired at the first and released
  // at the last.
  AIErr LockPlugin(bool lock);
  // Deactivates the application notifiers registered by the base (a failed start-up).
  void WithdrawAppNotifiers();

 private:
  struct ErrorReport {
    AIErr lastError = kNoErr;
    std::chrono::steady_clock::duration timeout = std::chrono::seconds(5);
    bool suppressRepeats = true;
    std::chrono::steady_clock::time_point lastTime{};
    bool Record(AIErr code);  // false when suppressed as a repeat
  };
  AIErr Notify(AINotifierMessage* message);

  SPPluginRef self_;
  char name_[kNameBytes];
  std::unique_ptr<Suites> suites_;
  int lockCount_ = 0;
  SPPluginRef accessRef_ = nullptr;
  ErrorReport errorReport_;
  AINotifierHandle appStartedNotifier_ = nullptr;
  AINotifierHandle appShutdownNotifier_ = nullptr;
  static ErrorReport staticErrorReport_;
};
