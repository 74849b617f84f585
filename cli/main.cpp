// qavi: the host program. Starts the stand-in host, loads the module, runs a script, shuts down.
#include <fstream>
#include <iostream>
#include <string>

#include "cli/script.h"
#include "host/build_paths.h"
#include "host/doc/documents.h"
#include "host/driver.h"
#include "host/host_app.h"

namespace fs = std::filesystem;

static constexpr const char* kUsage =
    "usage: qavi run SCRIPT|- [--out DIR] [--home DIR]\n"
    "       qavi demo [--out DIR] [--home DIR]\n"
    "       qavi --help\n";

// A call the program cannot read is a mistake: the usage goes to the error stream and the status is 2.
static int Usage() {
  std::cerr << kUsage;
  return 2;
}

static int RunScript(std::istream& script, const fs::path& out, const fs::path& home) {
  host::HostOptions options;
  options.home = home;
  options.pluginFile = fs::path(QAVI_PLUGIN_DIR) / "QAVI7.aip";
  options.spoolFolder = out / "print";
  options.userFolder = out;
  std::error_code ec;
  fs::create_directories(out, ec);
  host::HostApp app(options);
  host::PluginDriver driver(app);
  driver.Use(&PluginMain);
  if (AIErr e = driver.Startup(); e != kNoErr) {
    std::cout << "start-up failed: " << e << "\n";
    return 1;
  }
  if (!app.preferencesKept.empty())
    std::cout << "host: " << app.PreferencesFile().string() << " could not be read as preferences ("
              << app.preferencesUnreadable << "): kept as " << app.preferencesKept << "\n";
  else if (app.preferencesNotKept)
    std::cout << "host: " << app.PreferencesFile().string() << " could not be read as preferences ("
              << app.preferencesUnreadable << "): left as it is; the host starts from its factory preferences and does not save them\n";
  driver.AppStarted();
  cli::ScriptRunner runner(app, driver, out, std::cout);
  bool ok = runner.Run(script);
  driver.Notify(kAIApplicationShutdownNotifier);
  driver.Shutdown();
  app.SavePreferences();
  if (app.documents && app.documents->DroppedSteps() > 0)
    std::cout << "host: undo history: " << app.documents->DroppedSteps()
              << " oldest steps dropped to keep within the bound\n";
  for (auto& p : app.Problems()) {
    std::cout << "host: " << p << "\n";
    ok = false;
  }
  // A failure the script asked for that never came means the script did not test what it meant to.
  for (auto& f : app.faults.Unfired()) {
    std::cout << "host: fault never fired: " << f << "\n";
    ok = false;
  }
  std::cout << (ok ? "done" : "FAILED") << "\n";
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  // Asked for, the usage is the answer: on the standard output, and the call succeeded.
  if (cmd == "--help" || cmd == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::string script;
  fs::path out = fs::current_path();
  fs::path home;
  int i = 2;
  if (cmd == "run") {
    if (argc < 3) return Usage();
    script = argv[2];
    i = 3;
  } else if (cmd == "demo") {
    script = std::string(QAVI_RESOURCE_DIR) + "/demo/demo.qavi";
    out = fs::current_path() / "demo-out";
  } else {
    return Usage();
  }
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--home" && i + 1 < argc) home = argv[++i];
    else return Usage();
  }
  out = fs::absolute(out);
  if (home.empty()) home = out / "home";
  if (cmd == "demo") {
    // The example's data-merge files (template, data, images) are copied beside its outputs, where
    // its relative paths, those answered to file dialogs too, are taken from.
    std::error_code ec;
    fs::create_directories(out, ec);
    fs::copy(fs::path(QAVI_RESOURCE_DIR) / "demo" / "layout", out / "layout",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << "qavi: cannot copy the example's files to " << out << ": " << ec.message() << "\n";
      return 1;
    }
  }
  if (script == "-") {
    // A script read from a pipe is written while it runs: each line's report goes out at once, so
    // that the writer sees how far the run got before it writes on.
    std::cout << std::unitbuf;
    return RunScript(std::cin, out, fs::absolute(home));
  }
  std::ifstream in(script);
  if (!in) {
    std::cerr << "qavi: cannot open " << script << "\n";
    return 1;
  }
  return RunScript(in, out, fs::absolute(home));
}
