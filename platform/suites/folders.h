// Well-known folders of the host, as UTF-8 paths.
#pragma once
#include <string>

#include "platform/host_types.h"

enum class AIFolderType : std::int32_t {
  kUserHome = 0,         // the user's profile folder
  kHostPreferences = 1,  // where the host keeps its own settings
  kPlugins = 2,          // the folder of installed plug-ins
  kTemporary = 3,
  kUserDocuments = 4,
  kUserSupport = 16,     // the host's per-user support folder (exists whenever the host runs)
};

struct AIFoldersSuite {
  static constexpr const char* kName = "AI Folders Suite";
  static constexpr std::int32_t kVersion = 5;
  // With create set, a missing folder is created.
  virtual AIErr FindFolder(AIFolderType type, AIBoolean create, std::string* path) const = 0;

 protected:
  ~AIFoldersSuite() = default;
};
