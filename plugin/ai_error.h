// The host SDK's exception: a host error code and an optional message.
#pragma once
#include <exception>
#include <string>

#include "platform/host_types.h"

namespace ai {

class Error : public std::exception {
 public:
  explicit Error(AIErr code) : code_(code) {}
  Error(AIErr code, std::string message) : code_(code), message_(std::move(message)) {}
  AIErr code() const noexcept { return code_; }
  operator AIErr() const noexcept { return code_; }
  // The message, or "AI Exception " when there is none.
  const char* what() const noexcept override { return message_.empty() ? "AI Exception " : message_.c_str(); }

 private:
  AIErr code_;
  std::string message_;
};

// Raises the host's code when a host call failed.
inline void Check(AIErr code) {
  if (code != kNoErr) throw Error(code);
}

}  // namespace ai
