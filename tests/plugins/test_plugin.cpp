// A small plug-in that exercises the host's plug-in boundary: it acquires every suite of the
// catalogue at start-up, adds a menu with one item, registers a notifier, asks the user a question
// when its item is chosen and releases everything at shutdown.
#include <cstring>
#include <string>

#include "platform/plugin_api.h"
#include "platform/suite_catalog.h"
#include "platform/suites/basic.h"
#include "platform/suites/menu.h"
#include "platform/suites/notifier.h"
#include "platform/suites/user.h"

namespace {

// Counts the suites Startup acquired from the two tables; ReleaseAll sets it back to zero.
int g_acquired = 0;

// Releases each suite of both tables by its name and version, not by how many g_acquired counts.
AIErr ReleaseAll(SPBasicSuite* basic) {
  for (auto& s : kBasicSuiteTable) basic->ReleaseSuite(s.name, s.version);
  for (auto& s : kRequiredSuiteTable) basic->ReleaseSuite(s.name, s.version);
  g_acquired = 0;
  return kNoErr;
}

AIErr Startup(SPMessageData* d) {
  SPBasicSuite* basic = d->basic;
  const void* p = nullptr;
  for (auto& s : kBasicSuiteTable) {
    // The first failing acquisition ends start-up with its error; suites acquired before it stay
    // held until shutdown calls ReleaseAll.
    if (AIErr e = basic->AcquireSuite(s.name, s.version, &p)) return e;
    ++g_acquired;
  }
  for (auto& s : kRequiredSuiteTable) {
    if (AIErr e = basic->AcquireSuite(s.name, s.version, &p)) return e;
    ++g_acquired;
  }
  const AIMenuSuite* menu = nullptr;
  const AINotifierSuite* notifier = nullptr;
  // The menu and notifier suites are held only while the group, item and notifier are added, then
  // released.
  AcquireSuite(basic, &menu);
  AcquireSuite(basic, &notifier);
  AIMenuGroup group = nullptr;
  AIMenuItemHandle item = nullptr;
  AINotifierHandle n = nullptr;
  // Each step runs only when the one before it succeeded, so the first error is what start-up
  // returns, and the two suites are released either way.
  AIErr e = menu->AddMenuGroup("Test_Gr", 0, "Window Utilities", &group);
  if (!e) e = menu->AddMenuItem(d->self, "Test_Item", "Test_Gr", u"テスト項目", 0, &item);
  if (!e) e = notifier->AddNotifier(d->self, "test", kAIDocumentOpenedNotifier, &n);
  basic->ReleaseSuite(AIMenuSuite::kName, AIMenuSuite::kVersion);
  basic->ReleaseSuite(AINotifierSuite::kName, AINotifierSuite::kVersion);
  return e;
}

AIErr MenuGo(SPMessageData* d) {
  const AIUserSuite* user = nullptr;
  if (AIErr e = AcquireSuite(d->basic, &user)) return e;
  AIBoolean yes = false;
  // The second message is shown only when the question's alert succeeds and the user answers yes.
  AIErr e = user->YesNoAlert(u"続けますか？", &yes);
  if (!e && yes) e = user->MessageAlert(u"続けます");
  d->basic->ReleaseSuite(AIUserSuite::kName, AIUserSuite::kVersion);
  return e;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AIErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
  auto* d = static_cast<SPMessageData*>(message);
  // Messages are matched on both the caller and selector strings; notifier messages are accepted
  // and ignored, and anything else is reported as unhandled.
  if (!std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPStartupSelector)) return Startup(d);
  if (!std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPShutdownSelector))
    return ReleaseAll(d->basic);
  if (!std::strcmp(caller, kCallerAIMenu) && !std::strcmp(selector, kSelectorAIGoMenuItem)) return MenuGo(d);
  if (!std::strcmp(caller, kCallerAINotifier)) return kNoErr;
  return kUnhandledMsgErr;
}
