// Runs a script through the host program (the qavi executable) in a test folder. Header-only: the
// program's path (QAVI_EXE) is defined for the test binary.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace testing_support {

// Runs a shell command and returns its standard output and standard error; its exit status goes to
// exitStatus when given (-1 when it did not exit normally).
inline std::string CommandOutput(const std::string& command, int* exitStatus = nullptr) {
  std::string out;
  if (exitStatus) *exitStatus = -1;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int status = pclose(p);
  if (exitStatus && status != -1 && WIFEXITED(status)) *exitStatus = WEXITSTATUS(status);
  return out;
}

// Writes script to DIR/script.qavi, runs it with outputs in DIR/out and returns the program's report
// (standard output and standard error). With a home folder, the user's files are kept there; the
// program's exit status goes to exitStatus when given.
inline std::string RunScript(const TempDir& dir, const std::string& script, const std::string& home = {},
                             int* exitStatus = nullptr) {
  const auto file = dir.path() / "script.qavi";
  std::ofstream(file) << script;
  const std::string command = std::string(QAVI_EXE) + " run '" + file.string() + "' --out '" +
                              (dir.path() / "out").string() + "'" + (home.empty() ? "" : " --home '" + home + "'");
  return CommandOutput(command, exitStatus);
}

// Runs the bundled example (`qavi demo`) with its outputs in out and returns the program's report.
inline std::string RunDemo(const std::filesystem::path& out) {
  return CommandOutput(std::string(QAVI_EXE) + " demo --out '" + out.string() + "'");
}

}  // namespace testing_support
