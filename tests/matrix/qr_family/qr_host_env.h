// The QR engine's surroundings outside the module, for its tests and its benchmark: a stand-in
// host whose named blocks hold the data parts, and a work record with its raw-data buffer. No test
// framework here, so that the benchmark can use it too.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_app.h"
#include "host/suites.h"
#include "platform/suites/basic.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/matrix/qr_family/structured_append.h"

namespace qr_test {

class QrHostEnv {
 public:
  QrHostEnv() : home_(MakeHome()), app_(Options(home_)) {
    acquired_ = AcquireSuite(app_.suiteObjects().Basic(), &blocks_);
    savedSlot_ = gSuiteSlots[kBlocksSlot];
    gSuiteSlots[kBlocksSlot] = blocks_;
    raw_.assign(kRawDataQrBytes, 0);
    globals_ = std::make_unique<QaviGlobals>();
    globals_->rawData_QR = raw_.data();
    gQaviGlobals = globals_.get();
  }
  // Frees the data parts, releases the blocks suite and removes the host's home; what the host then
  // still finds wrong (leaked blocks, held suites) is left in problems.
  ~QrHostEnv() { Close(); }
  QrHostEnv(const QrHostEnv&) = delete;
  QrHostEnv& operator=(const QrHostEnv&) = delete;

  std::vector<std::string> Close() {
    if (closed_) return {};
    closed_ = true;
    FreeStructuredAppendBuffers();
    gQaviGlobals = nullptr;
    gSuiteSlots[kBlocksSlot] = savedSlot_;
    app_.suiteObjects().Basic()->ReleaseSuite(SPBlocksSuite::kName, SPBlocksSuite::kVersion);
    std::vector<std::string> problems = app_.Problems();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
    return problems;
  }

  AIErr acquired() const { return acquired_; }
  // Puts data into the raw-data buffer as the QR data check leaves it.
  void SetRaw(std::string_view data) {
    const std::size_t n = std::min(data.size(), raw_.size());
    std::memcpy(raw_.data(), data.data(), n);
    globals_->rawDataLength = static_cast<std::int32_t>(n);
  }
  QaviGlobals& globals() { return *globals_; }
  host::HostApp& app() { return app_; }

 private:
  static constexpr std::size_t kBlocksSlot = suite_detail::SlotOf(SPBlocksSuite::kName, SPBlocksSuite::kVersion);
  static std::filesystem::path MakeHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qavi-qr-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
  }
  static host::HostOptions Options(const std::filesystem::path& home) {
    host::HostOptions o;
    o.home = home;
    o.pluginFile = home / "plugin" / "QAVI7.aip";
    return o;
  }
  std::filesystem::path home_;
  host::HostApp app_;
  const SPBlocksSuite* blocks_ = nullptr;
  AIErr acquired_ = kNoErr;
  const void* savedSlot_ = nullptr;
  std::vector<std::uint8_t> raw_;
  std::unique_ptr<QaviGlobals> globals_;
  bool closed_ = false;
};

}  // namespace qr_test
