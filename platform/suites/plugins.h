// The plug-in's own identity and file location, and access locking.
#pragma once
#include <string>

#include "platform/host_types.h"

struct SPPluginsSuite {
  static constexpr const char* kName = "SP Plug-ins Suite";
  static constexpr std::int32_t kVersion = 6;
  // The full path (UTF-8) of the plug-in's file; its folder holds the files installed beside it.
  virtual AIErr GetPluginFilePath(SPPluginRef self, std::string* path) const = 0;
  virtual AIErr SetPluginName(SPPluginRef self, const char* name) const = 0;
  virtual AIErr GetPluginName(SPPluginRef self, std::string* name) const = 0;

 protected:
  ~SPPluginsSuite() = default;
};

struct SPAccessSuite {
  static constexpr const char* kName = "SP Access Suite";
  static constexpr std::int32_t kVersion = 3;
  // Keeps the plug-in loaded; balanced by ReleasePlugin.
  virtual AIErr AcquirePlugin(SPPluginRef self) const = 0;
  virtual AIErr ReleasePlugin(SPPluginRef self) const = 0;

 protected:
  ~SPAccessSuite() = default;
};
