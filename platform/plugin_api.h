// The plug-in boundary: the entry point's signature and the message records the host passes.
#pragma once
#include "platform/host_types.h"

struct SPBasicSuite;

// Callers and selectors.
inline constexpr const char* kSPInterfaceCaller = "SP Interface";
inline constexpr const char* kSPAccessCaller = "SP Access";
inline constexpr const char* kSPStartupSelector = "Startup";
inline constexpr const char* kSPShutdownSelector = "Shutdown";
inline constexpr const char* kSPReloadSelector = "Reload";
inline constexpr const char* kCallerAINotifier = "AI Notifier";
inline constexpr const char* kSelectorAINotify = "AI Notify";
inline constexpr const char* kCallerAIMenu = "AI Menu";
inline constexpr const char* kSelectorAIGoMenuItem = "AI Go";
inline constexpr const char* kSelectorAIUpdateMenuItem = "AI Update";

// The head of every message.
struct SPMessageData {
  SPPluginRef self = nullptr;  // this plug-in, as the host knows it
  void* globals = nullptr;     // the plug-in's own slot; the host keeps it between messages
  SPBasicSuite* basic = nullptr;
};

struct SPInterfaceMessage {
  SPMessageData d;
};

struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier = nullptr;
  const char* type = nullptr;
  void* notifyData = nullptr;
};

struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem = nullptr;
};

using PluginMainFn = AIErr (*)(const char* caller, const char* selector, void* message);

// Every plug-in exports this.
extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message);
