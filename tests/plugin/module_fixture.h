// A stand-in host with the module linked in, started through its real entry point.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/driver.h"
#include "host/host_app.h"
#include "platform/plugin_api.h"
#include "tests/support/temp_dir.h"

namespace module_test {

// Each test gets a fresh host on its own temporary home, with the module's entry point wired into
// a driver.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions options;
    options.home = home_.path();
    options.pluginFile = home_.path() / "plugin" / "QAVI7.aip";
    app_ = std::make_unique<host::HostApp>(options);
    // The driver is built on the host it refers to, then pointed at PluginMain.
    driver_ = std::make_unique<host::PluginDriver>(*app_);
    driver_->Use(&PluginMain);
  }
  void TearDown() override {
    // Shutdown runs only while the module is started, so tests that shut it down or fail start-up
    // do not shut it down again.
    if (driver_->Started()) driver_->Shutdown();
    // The driver goes before the host it refers to.
    driver_.reset();
    app_.reset();
  }
  // Starts the module and sends the application-started notification.
  void Start() {
    // A fatal failure here ends only Start; the calling test keeps running.
    ASSERT_EQ(driver_->Startup(), kNoErr);
    ASSERT_EQ(driver_->AppStarted(), kNoErr);
  }
  host::HostApp& app() { return *app_; }
  host::PluginDriver& driver() { return *driver_; }
  // The handle is read as a one-based index: handle 1 is menuItems[0], and at throws if it is out
  // of range.
  std::string MenuText(AIMenuItemHandle item) const {
    return host::ToUtf8(app_->menuItems.at(reinterpret_cast<std::size_t>(item) - 1).text);
  }

 private:
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<host::PluginDriver> driver_;
};

}  // namespace module_test
