// Calls a plug-in's entry point exactly as the host does.
#pragma once
#include <string>

#include "host/host_app.h"
#include "platform/plugin_api.h"
#include "platform/suites/notifier.h"

struct SPPlugin {
  std::string file;
};

namespace host {

class PluginDriver {
 public:
  explicit PluginDriver(HostApp& app);
  ~PluginDriver();

  // The entry point linked into this program, or one loaded from a shared library.
  void Use(PluginMainFn entry);
  AIErr LoadLibrary(const std::string& path, std::string* error);

  AIErr Startup();
  // The application-started notification to every plug-in registration of it.
  AIErr AppStarted();
  // A notification of the given type, delivered to each active registration of that type in the
  // order they were made. Returns the first non-zero result.
  AIErr Notify(const std::string& type, void* data = nullptr);
  AIErr MenuGo(AIMenuItemHandle item);
  AIErr MenuUpdate(AIMenuItemHandle item);
  AIErr Reload();
  AIErr Shutdown();
  bool Started() const { return started_; }

  // Sends an arbitrary message (tests of routing).
  AIErr Send(const char* caller, const char* selector, void* message);
  SPMessageData MessageHead();
  SPPluginRef Self() { return &self_; }

 private:
  HostApp& app_;
  PluginMainFn entry_ = nullptr;
  void* library_ = nullptr;
  void* globals_ = nullptr;
  SPPlugin self_;
  bool started_ = false;
};

}  // namespace host
