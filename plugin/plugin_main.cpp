// Entry point of the module: the host calls it for every message.
#include <cstdio>
#include <cstring>
#include <new>

#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/plugin_object.h"
#include "platform/plugin_api.h"
#include "platform/win/os.h"

namespace {

// A null caller or selector never matches, so such a message falls through to the later branches.
bool IsName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// sSPBasic is taken from every message first. Between start-up and shutdown, the object lives in
// the message's globals slot.
AIErr Route(const char* caller, const char* selector, void* message) {
  auto* head = static_cast<SPMessageData*>(message);
  sSPBasic = head->basic;
  auto* plugin = static_cast<QAVI4Plugin*>(head->globals);

  AIErr result = kNoErr;
  if (IsName(caller, kSPInterfaceCaller) && IsName(selector, kSPStartupSelector)) {
    // The nothrow allocation turns an out-of-memory failure into a reported code instead of an
    // exception.
    plugin = new (std::nothrow) QAVI4Plugin(head->self);
    if (!plugin) {
      Plugin::ReportErrorStatic(kOutOfMemoryMsgErr);
      return kOutOfMemoryMsgErr;
    }
    plugin->SetName(kPluginName);
    head->globals = plugin;
    // On a failed start-up the object is deleted and the slot is cleared, so later messages find
    // no object and get 0.
    if (AIErr e = plugin->StartUp(static_cast<SPInterfaceMessage*>(message)); e != kNoErr) {
      delete plugin;
      head->globals = nullptr;
      Plugin::ReportErrorStatic(e);
      return e;
    }
    // The new object then receives the Startup message itself through the dispatcher.
    result = plugin->Message(caller, selector, message);
  } else if (IsName(caller, kSPInterfaceCaller) && IsName(selector, kSPShutdownSelector)) {
    // A shutdown after a failed or missing start-up has nothing to release.
    if (!plugin) return kNoErr;
    const AIErr e = plugin->ShutDown(static_cast<SPInterfaceMessage*>(message));
    delete plugin;
    head->globals = nullptr;
    if (e != kNoErr) Plugin::ReportErrorStatic(e);
    return e;
  } else if (!plugin) {
    return kNoErr;
  } else if (IsName(caller, kSPAccessCaller) && IsName(selector, kSPReloadSelector)) {
    plugin->ClearAppNotifiers();
    result = plugin->Reload(static_cast<SPInterfaceMessage*>(message));
  } else {
    // While the suites are not held, messages are answered with 0 instead of being dispatched.
    if (!plugin->HoldsSuites()) return kNoErr;
    result = plugin->Message(caller, selector, message);
  }

  // '!MSG' becomes a debug warning and a success, so this path never hands it to the host.
  if (result == kUnhandledMsgErr) {
    char line[512];
    std::snprintf(line, sizeof line, "Warning: Unhandled plugin message: caller \"%s\" selector \"%s\"\n",
                  caller ? caller : "", selector ? selector : "");
    os::DebugOutput(line);
    return kNoErr;
  }
  // Other failures go through the time-limited error report before they are returned.
  if (result != kNoErr) plugin->ReportError(result, caller, selector, message);
  return result;
}

}  // namespace

// Nothing is thrown past this point: a host error raised inside shows the error alert and becomes
// its code.
extern "C" __attribute__((visibility("default"))) AIErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
  if (!message) return kBadParameterErr;
  try {
    return Route(caller, selector, message);
  } catch (const ai::Error& e) {
    ShowCaughtErrorAlert();
    return e.code();
  } catch (const std::bad_alloc&) {
    ShowCaughtErrorAlert();
    return kOutOfMemoryErr;
  } catch (...) {
    ShowCaughtErrorAlert();
    return kCantHappenErr;
  }
}
