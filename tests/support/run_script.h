// Runs a script through the host program (the qavi executable) in a test folder. Header-only: the
// program's path (QAVI_EXE) is defined for the test binary.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
// program's exit status goes to exitStatus when given. The program is this build's, or the one given
// (QAVI_RELEASE_EXE for a run judged by its files and exit status alone).
inline std::string RunScript(const TempDir& dir, const std::string& script, const std::string& home = {},
                             int* exitStatus = nullptr, const char* program = QAVI_EXE) {
  const auto file = dir.path() / "script.qavi";
  std::ofstream(file) << script;
  const std::string command = std::string(program) + " run '" + file.string() + "' --out '" +
                              (dir.path() / "out").string() + "'" + (home.empty() ? "" : " --home '" + home + "'");
  return CommandOutput(command, exitStatus);
}

// Opens a document's text (a saved document, edited) as name.svg in a fresh run and runs the steps
// after it; the report.
inline std::string RunOnDocument(const std::string& documentText, const std::string& name, const std::string& steps) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "out");
  std::ofstream(dir.path() / "out" / (name + ".svg"), std::ios::binary) << documentText;
  return RunScript(dir, "document open \"" + name + ".svg\"\n" + steps);
}

// A script written to the host program through a pipe while it runs, as a user acts between what
// the program shows: each line's report comes back as soon as the line ran.
class PipedScript {
 public:
  PipedScript(const TempDir& dir, const std::string& home) {
    // Closed on exec: another copy started meanwhile must not hold this one's pipes open (its
    // standard input would never end).
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    const std::string outDir = (dir.path() / "out").string();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      execl(QAVI_EXE, QAVI_EXE, "run", "-", "--out", outDir.c_str(), "--home", home.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~PipedScript() { Finish(); }
  PipedScript(const PipedScript&) = delete;
  PipedScript& operator=(const PipedScript&) = delete;

  void Write(const std::string& lines) {
    for (std::size_t at = 0; in_ >= 0 && at < lines.size();) {
      const ssize_t n = ::write(in_, lines.data() + at, lines.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
  }
  // Reads the report until it holds text; false when the program ended first.
  bool WaitFor(const std::string& text) {
    while (report_.find(text) == std::string::npos)
      if (!ReadSome()) return false;
    return true;
  }
  // The report so far, and one more read of it (false when the program ended).
  const std::string& Report() const { return report_; }
  bool ReadMore() { return ReadSome(); }
  // Ends the script and returns the whole report.
  std::string Finish() {
    if (in_ >= 0) close(in_);
    in_ = -1;
    while (ReadSome()) {
    }
    if (out_ >= 0) close(out_);
    out_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return report_;
  }

 private:
  bool ReadSome() {
    if (out_ < 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    report_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string report_;
};

// Runs the bundled example (`qavi demo`) with its outputs in out and returns the program's report.
inline std::string RunDemo(const std::filesystem::path& out) {
  return CommandOutput(std::string(QAVI_EXE) + " demo --out '" + out.string() + "'");
}

}  // namespace testing_support
