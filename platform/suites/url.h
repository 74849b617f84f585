// Web addresses opened in the user's web browser.
#pragma once
#include "platform/host_types.h"

struct AIURLSuite {
  static constexpr const char* kName = "AI URL Suite";
  static constexpr std::int32_t kVersion = 3;
  // Whether a web browser can be started.
  virtual AIBoolean IsBrowserAvailable() const = 0;
  // Opens the address (UTF-8) in the web browser; success is set when the browser took it.
  virtual AIErr OpenURL(const char* url, AIBoolean* success) const = 0;

 protected:
  ~AIURLSuite() = default;
};
