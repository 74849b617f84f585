// The QR engine's surroundings in a test: a stand-in host whose named blocks hold the data parts,
// and a work record with its raw-data buffer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/qr/structured_append.h"
#include "tests/support/temp_dir.h"

namespace qr_test {

inline std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class QrEngineEnv {
 public:
  QrEngineEnv() : app_(Options(home_.path())) {
    EXPECT_EQ(AcquireSuite(app_.suiteObjects().Basic(), &blocks_), kNoErr);
    savedSlot_ = gSuiteSlots[kBlocksSlot];
    gSuiteSlots[kBlocksSlot] = blocks_;
    raw_.assign(kRawDataQrBytes, 0);
    globals_ = std::make_unique<QaviGlobals>();
    globals_->rawData_QR = raw_.data();
    gQaviGlobals = globals_.get();
  }
  ~QrEngineEnv() {
    FreeStructuredAppendBuffers();
    gQaviGlobals = nullptr;
    gSuiteSlots[kBlocksSlot] = savedSlot_;
    app_.suiteObjects().Basic()->ReleaseSuite(SPBlocksSuite::kName, SPBlocksSuite::kVersion);
    EXPECT_TRUE(app_.Problems().empty()) << (app_.Problems().empty() ? "" : app_.Problems().front());
  }
  QrEngineEnv(const QrEngineEnv&) = delete;
  QrEngineEnv& operator=(const QrEngineEnv&) = delete;

  // Puts data into the raw-data buffer as the QR data check leaves it.
  void SetRaw(std::string_view data) {
    std::memcpy(raw_.data(), data.data(), std::min(data.size(), raw_.size()));
    globals_->rawDataLength = static_cast<std::int32_t>(data.size());
  }
  QaviGlobals& globals() { return *globals_; }
  host::HostApp& app() { return app_; }

 private:
  static constexpr std::size_t kBlocksSlot = suite_detail::SlotOf(SPBlocksSuite::kName, SPBlocksSuite::kVersion);
  static host::HostOptions Options(const std::filesystem::path& home) {
    host::HostOptions o;
    o.home = home;
    o.pluginFile = home / "plugin" / "QAVI7.aip";
    return o;
  }
  testing_support::TempDir home_;
  host::HostApp app_;
  const SPBlocksSuite* blocks_ = nullptr;
  const void* savedSlot_ = nullptr;
  std::vector<std::uint8_t> raw_;
  std::unique_ptr<QaviGlobals> globals_;
};

// A QR block on the heap (it is some 330 KB) with the fields the version choice reads.
inline std::unique_ptr<QrParams> QrBlockFor(std::int16_t model, std::int16_t level, std::int16_t mode,
                                            std::int16_t parts = 1) {
  auto p = std::make_unique<QrParams>();
  p->model = model;
  p->level = level;
  p->model1Version = -2;
  p->model2Version = -2;
  p->chosenVersion = -1;
  p->effectiveMode = mode;
  p->partsCount = parts;
  return p;
}

// GF(256) with 0x11D by shift and add, apart from the encoder's tables.
inline std::uint8_t GfMul(std::uint8_t a, std::uint8_t b) {
  int r = 0, x = a;
  for (int i = 0; i < 8; ++i) {
    if (b & (1 << i)) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= 0x11D;
  }
  return static_cast<std::uint8_t>(r);
}

// The syndromes S_j = C(α^j), j = 0 .. k-1, of a block (highest power first), by Horner's rule.
inline std::vector<std::uint8_t> Syndromes(const std::vector<std::uint8_t>& block, int k) {
  std::vector<std::uint8_t> s;
  std::uint8_t alpha = 1;  // α^j
  for (int j = 0; j < k; ++j) {
    std::uint8_t acc = 0;
    for (std::uint8_t c : block) acc = static_cast<std::uint8_t>(GfMul(acc, alpha) ^ c);
    s.push_back(acc);
    alpha = GfMul(alpha, 2);
  }
  return s;
}

// Codewords as their bits, most significant first.
inline std::string BitsOf(const std::vector<std::uint8_t>& codewords, std::size_t count) {
  std::string bits;
  for (std::size_t i = 0; i < count && i < codewords.size(); ++i)
    for (int b = 7; b >= 0; --b) bits.push_back((codewords[i] >> b) & 1 ? '1' : '0');
  return bits;
}

}  // namespace qr_test
