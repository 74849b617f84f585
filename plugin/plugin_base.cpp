/*
 * Message routes the host's notifier and menu messages by caller and selector to virtual handlers
 * and answers kUnhandledMsgErr for the rest. StartUp acquires the suites, names the plug-in, adds
 * the application-started and shutdown notifiers, and then locks the plug-in. ShutDown drops the
 * lock and the suites. AppContext pushes the host's application context for its lifetime, and
 * ErrorReport throttles repeated error lines sent to the debug output.
 */
#include "plugin/plugin_base.h"

#include <cstdio>
#include <cstring>

#include "plugin/errors.h"
#include "platform/suites/context.h"
#include "platform/suites/notifier.h"
#include "platform/suites/plugins.h"
#include "platform/win/os.h"

namespace {

bool Is(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

void DebugReport(AIErr code, const char* caller, const char* selector) {
  char line[256];
  std::snprintf(line, sizeof line, "Plugin error %s (%ld) from \"%s\" / \"%s\"\n", ErrorCodeText(code).c_str(),
                static_cast<long>(code), caller ? caller : "", selector ? selector : "");
  os::DebugOutput(line);
}

}  // namespace

// ---- application context

AppContext::AppContext(SPPluginRef self) : suite_(HostSuite<AIContextSuite>()) {
  // A failed push clears suite_, so the destructor pops only a context that was really pushed.
  if (suite_ && suite_->PushAppContext(self, &context_) != kNoErr) suite_ = nullptr;
}

AppContext::~AppContext() {
  if (suite_) suite_->PopAppContext(context_);
}

// ---- error report

Plugin::ErrorReport Plugin::staticErrorReport_;

bool Plugin::ErrorReport::Record(AIErr code) {
  const auto now = std::chrono::steady_clock::now();
  // A repeat of the last code is dropped while suppressRepeats is set and it comes within timeout
  // of the last recorded one; the default time_point means nothing was recorded yet. A dropped
  // repeat leaves lastTime alone, so a steady stream is still reported once per timeout.
  if (suppressRepeats && code == lastError && lastTime != std::chrono::steady_clock::time_point{} &&
      now - lastTime < timeout)
    return false;
  lastError = code;
  lastTime = now;
  return true;
}

void Plugin::ReportError(AIErr code, const char* caller, const char* selector, void*) {
  if (errorReport_.Record(code)) DebugReport(code, caller, selector);
}

// Uses the class-wide report, so repeats are suppressed across all objects, and names
// kSPInterfaceCaller as the caller.
void Plugin::ReportErrorStatic(AIErr code) {
  if (staticErrorReport_.Record(code)) DebugReport(code, kSPInterfaceCaller, "");
}

// ---- object

Plugin::Plugin(SPPluginRef self) : self_(self) { SetName("Plugin"); }

Plugin::~Plugin() = default;

void Plugin::SetName(const char* name) { std::snprintf(name_, sizeof name_, "%s", name ? name : ""); }

AIErr Plugin::SetPluginInstance(Plugin*) { return kNoErr; }

AIErr Plugin::AcquireSuites() {
  // Suites are kept only when their construction reports no error, so a failure leaves suites_
  // empty and a later call tries again.
  if (suites_) return kNoErr;
  auto suites = std::make_unique<Suites>();
  if (AIErr e = suites->Error(); e != kNoErr) return e;
  suites_ = std::move(suites);
  return kNoErr;
}

void Plugin::ReleaseSuites() { suites_.reset(); }

AIErr Plugin::LockPlugin(bool lock) {
  const auto* access = HostSuite<SPAccessSuite>();
  if (lock) {
    // Only the first lock acquires the plug-in from the host. A failed acquire resets the count so
    // the next lock retries. Without the access suite the count still rises but nothing is held.
    if (lockCount_++ == 0 && access) {
      if (AIErr e = access->AcquirePlugin(self_); e != kNoErr) {
        lockCount_ = 0;
        return e;
      }
      accessRef_ = self_;
    }
    return kNoErr;
  }
  // An unbalanced unlock is clamped at zero, and only a reference that the first lock acquired is
  // released.
  if (--lockCount_ <= 0) {
    lockCount_ = 0;
    if (accessRef_ && access) access->ReleasePlugin(accessRef_);
    accessRef_ = nullptr;
  }
  return kNoErr;
}

AIErr Plugin::StartUp(SPInterfaceMessage*) {
  if (AIErr e = SetPluginInstance(this); e != kNoErr) return e;
  if (AIErr e = AcquireSuites(); e != kNoErr) return e;
  if (AIErr e = HostSuite<SPPluginsSuite>()->SetPluginName(self_, name_); e != kNoErr) return e;
  const auto* notifier = HostSuite<AINotifierSuite>();
  char owner[kNameBytes + 40];
  std::snprintf(owner, sizeof owner, "%s App Started Notifier", name_);
  if (AIErr e = notifier->AddNotifier(self_, owner, kAIApplicationStartedNotifier, &appStartedNotifier_); e != kNoErr)
    return e;
  std::snprintf(owner, sizeof owner, "%s Application Shutdown Notifier", name_);
  if (AIErr e = notifier->AddNotifier(self_, owner, kAIApplicationShutdownNotifier, &appShutdownNotifier_);
      e != kNoErr)
    return e;
  // The lock comes last, so an earlier failure returns with nothing locked.
  return LockPlugin(true);
}

AIErr Plugin::ShutDown(SPInterfaceMessage*) {
  LockPlugin(false);
  ReleaseSuites();
  SetPluginInstance(nullptr);
  return kNoErr;
}

void Plugin::WithdrawAppNotifiers() {
  if (const auto* notifier = HostSuite<AINotifierSuite>()) {
    if (appStartedNotifier_) notifier->SetNotifierActive(appStartedNotifier_, false);
    if (appShutdownNotifier_) notifier->SetNotifierActive(appShutdownNotifier_, false);
  }
  ClearAppNotifiers();
}

void Plugin::ClearAppNotifiers() {
  appStartedNotifier_ = nullptr;
  appShutdownNotifier_ = nullptr;
}

AIErr Plugin::Reload(SPInterfaceMessage*) {
  if (AIErr e = SetPluginInstance(this); e != kNoErr) return e;
  return AcquireSuites();
}

AIErr Plugin::AfterAppStarted(AINotifierMessage*) { return kNoErr; }
AIErr Plugin::HandleNotifier(AINotifierMessage*) { return kNoErr; }
AIErr Plugin::HandleMenuCommand(AIMenuMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::UpdateMenuItems(AIMenuMessage*) { return kUnhandledMsgErr; }

AIErr Plugin::Notify(AINotifierMessage* message) {
  AppContext context(self_);
  // The started notifier first runs AfterAppStarted, whose error skips HandleNotifier; all other
  // notifications go straight to HandleNotifier, inside the pushed context.
  if (message->notifier && message->notifier == appStartedNotifier_) {
    if (AIErr e = AfterAppStarted(message); e != kNoErr) return e;
  }
  return HandleNotifier(message);
}

AIErr Plugin::Message(const char* caller, const char* selector, void* message) {
  if (Is(caller, kCallerAINotifier) && Is(selector, kSelectorAINotify))
    return Notify(static_cast<AINotifierMessage*>(message));
  if (Is(caller, kCallerAIMenu) && Is(selector, kSelectorAIGoMenuItem))
    return HandleMenuCommand(static_cast<AIMenuMessage*>(message));
  if (Is(caller, kCallerAIMenu) && Is(selector, kSelectorAIUpdateMenuItem))
    return UpdateMenuItems(static_cast<AIMenuMessage*>(message));
  // Start-up, reload and unload selectors arriving here are acknowledged without action.
  if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPStartupSelector)) return kNoErr;
  if (Is(caller, kSPAccessCaller) && (Is(selector, kSPReloadSelector) || Is(selector, "Unload"))) return kNoErr;
  return kUnhandledMsgErr;
}
