// File paths as the host composes them (UTF-8, '/' separated here).
#pragma once
#include <string>

#include "platform/host_types.h"

struct AIFilePathSuite {
  static constexpr const char* kName = "AI File Path Suite";
  static constexpr std::int32_t kVersion = 8;
  virtual AIErr Join(const char* folder, const char* name, std::string* path) const = 0;
  virtual AIErr GetParent(const char* path, std::string* parent) const = 0;
  virtual AIErr GetFileName(const char* path, std::string* name) const = 0;
  // exists is set when the path names a file (folder = false) or a folder (folder = true).
  virtual AIErr Exists(const char* path, AIBoolean folder, AIBoolean* exists) const = 0;

 protected:
  ~AIFilePathSuite() = default;
};
