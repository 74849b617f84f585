// The running host: its version and name.
#pragma once
#include <string>

#include "platform/host_types.h"

// Each getter writes its answer through the out pointer and returns an AIErr status.
struct AIRuntimeSuite {
  static constexpr const char* kName = "AI Runtime Suite";
  static constexpr std::int32_t kVersion = 14;
  virtual AIErr GetAppMajorVersion(std::int32_t* major) const = 0;
  virtual AIErr GetAppMinorVersion(std::int32_t* minor) const = 0;
  virtual AIErr GetAppName(std::string* name) const = 0;
  virtual AIErr GetAppRevisionVersion(std::int32_t* revision) const = 0;

 protected:
  // Protected, so code holding an AIRuntimeSuite pointer cannot delete the suite through it.
  ~AIRuntimeSuite() = default;
};
