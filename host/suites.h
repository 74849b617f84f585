// The host's implementations of the platform suites, over HostApp's state.
#pragma once
#include <memory>
#include <vector>

#include "platform/suites/basic.h"

namespace host {

class HostApp;
class SuiteRegistry;

// Owns one object per suite. Suites the host does not implement are answered with an empty suite,
// so that every name and version of the module's tables can be acquired.
class Suites {
 public:
  explicit Suites(HostApp& app);
  ~Suites();
  void Register(SuiteRegistry& registry);
  SPBasicSuite* Basic();
  // Adds or replaces a suite implementation (later host parts bring theirs).
  void Provide(const char* name, std::int32_t version, std::shared_ptr<const void> suite);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  HostApp& app_;
};

}  // namespace host
