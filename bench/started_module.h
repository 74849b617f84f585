// A module started in the stand-in host for the benchmarks that build art into a document.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/build_paths.h"
#include "host/doc/documents.h"
#include "host/driver.h"
#include "host/host_app.h"
#include "platform/plugin_api.h"
#include "platform/suites/notifier.h"

namespace bench_support {

// A module started in a host of its own, with a home folder that is removed afterwards and an A4
// document opened (first use done). With installed, the plug-in file is this build's, with the
// default presets and help installed beside it (the panels open as a user finds them); otherwise
// it lives in the home folder, with nothing beside it. The host's journal keeps nothing (an observer
// still sees every entry): a row measures the module, not a record that grows for the life of the
// process.
class StartedModule {
 public:
  explicit StartedModule(bool installed = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qavi_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) home_ = pattern;
    host::HostOptions options;
    options.home = home_;
    options.pluginFile =
        installed ? std::filesystem::path(QAVI_PLUGIN_DIR) / "QAVI7.aip" : home_ / "plugin" / "QAVI7.aip";
    app_ = std::make_unique<host::HostApp>(options);
    app_->journal.SetKeeping(false);
    driver_ = std::make_unique<host::PluginDriver>(*app_);
    driver_->Use(&PluginMain);
    ready_ = driver_->Startup() == kNoErr && driver_->AppStarted() == kNoErr;
    host::doc::Documents(*app_).New(595.2756, 841.8898, kDocCMYKColorModel);
    ready_ = ready_ && driver_->Notify(kAIDocumentOpenedNotifier) == kNoErr;
  }
  ~StartedModule() {
    if (driver_->Started()) driver_->Shutdown();
    driver_.reset();
    app_.reset();
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  bool Ready() const { return ready_; }
  host::HostApp& App() { return *app_; }
  host::PluginDriver& Driver() { return *driver_; }
  const std::filesystem::path& Home() const { return home_; }

 private:
  std::filesystem::path home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<host::PluginDriver> driver_;
  bool ready_ = false;
};

}  // namespace bench_support
