#include "symbologies/matrix/rmqr/rmqr_keys.h"

#include <algorithm>
#include <iterator>

namespace {

using QrV = RecordValue;
using QrM = RecordMissing;

constexpr std::array<RmqrKey, 25> MakeRmqrKeys() {
  std::array<RmqrKey, 25> keys{};
  const auto shared = QrFamilySharedKeys<RmqrParams>();
  std::size_t n = 0;
  for (const RmqrKey& k : shared) keys[n++] = k;
  keys[n++] = {"C", QrV::kShort, RecordFieldOf<RmqrParams, &RmqrParams::versionOrder>, QrM::kDefault, 0};
  keys[n++] = {"D", QrV::kShort, RecordFieldOf<RmqrParams, &RmqrParams::requestedVersion>};
  return keys;
}

constexpr bool RmqrOrdersNameEveryRow() {
  const auto keys = MakeRmqrKeys();
  for (const RmqrKey& k : keys) {
    int tags = 0, presets = 0, reads = 0;
    for (std::string_view o : kRmqrTagOrder) tags += o == k.key;
    for (std::string_view o : kRmqrPresetOrder) presets += o == k.key;
    for (std::string_view o : kRmqrTagReadOrder) reads += o == k.key;
    if (tags != 1 || presets != 1 || reads != 1) return false;
  }
  return std::size(kRmqrTagOrder) == keys.size() + 7 && std::size(kRmqrPresetOrder) == keys.size() + 7 &&
         std::size(kRmqrTagReadOrder) == keys.size();
}
static_assert(RmqrOrdersNameEveryRow(), "each rMQR key is written and read once");

}  // namespace

const std::array<RmqrKey, 25> kRmqrKeys = MakeRmqrKeys();

const RmqrKey& RmqrKeyOf(std::string_view key) {
  return *std::find_if(kRmqrKeys.begin(), kRmqrKeys.end(), [&](const RmqrKey& k) { return k.key == key; });
}
