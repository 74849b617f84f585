// A stand-in host with a driver that has no plug-in, and the host program's script runner over
// it, writing its report to a string. Header-only: the test binary builds the runner.
#pragma once
#include <filesystem>
#include <sstream>

#include "cli/script.h"
#include "host/driver.h"
#include "host/host_app.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

inline host::HostOptions ScriptHostOptions(const std::filesystem::path& home) {
  host::HostOptions o;
  o.home = home;
  o.pluginFile = home / "plugin" / "QAVI7.aip";
  return o;
}

struct ScriptHost {
  TempDir dir;
  host::HostApp app{ScriptHostOptions(dir.path())};
  host::PluginDriver driver{app};
  std::ostringstream report;
  cli::ScriptRunner runner{app, driver, dir.path(), report};
};

}  // namespace testing_support
