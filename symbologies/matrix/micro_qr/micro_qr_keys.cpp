#include "symbologies/matrix/micro_qr/micro_qr_keys.h"

#include <algorithm>
#include <iterator>

#include "symbologies/matrix/qr_family/qr_family_keys.h"

namespace {

template <auto Field>
constexpr auto MicroQrAt = RecordFieldOf<MicroQrParams, Field>;

constexpr std::array<MicroQrKey, 23> MakeMicroQrKeys() {
  using V = RecordValue;
  using M = RecordMissing;
  std::array<MicroQrKey, 23> keys{};
  std::size_t n = 0;
  for (const MicroQrKey& k : QrFamilyCoreKeys<MicroQrParams>()) keys[n++] = k;
  const MicroQrKey own[] = {
      {"C", V::kShort, MicroQrAt<&MicroQrParams::requestedVersion>},
      {"M", V::kShort, MicroQrAt<&MicroQrParams::mask>, M::kDefault, -2},
      {"N", V::kFlag, MicroQrAt<&MicroQrParams::opacityEnabled>},
      {"N0", V::kReal, MicroQrAt<&MicroQrParams::opacity>, M::kDefault, 0},
      {"k", V::kShort, MicroQrAt<&MicroQrParams::moduleShape>, M::kDefault, 0},
  };
  for (const MicroQrKey& k : own) keys[n++] = k;
  return keys;
}

constexpr bool MicroQrOrdersNameEveryRow() {
  const auto keys = MakeMicroQrKeys();
  for (const MicroQrKey& k : keys) {
    int tags = 0, presets = 0, reads = 0;
    for (std::string_view o : kMicroQrTagOrder) tags += o == k.key;
    for (std::string_view o : kMicroQrPresetOrder) presets += o == k.key;
    for (std::string_view o : kMicroQrTagReadOrder) reads += o == k.key;
    if (tags != 1 || presets != 1 || reads != 1) return false;
  }
  return std::size(kMicroQrTagOrder) == keys.size() + 5 && std::size(kMicroQrPresetOrder) == keys.size() + 5;
}
static_assert(MicroQrOrdersNameEveryRow(), "each Micro QR key is written and read once");

}  // namespace

const std::array<MicroQrKey, 23> kMicroQrKeys = MakeMicroQrKeys();

const MicroQrKey& MicroQrKeyOf(std::string_view key) {
  return *std::find_if(kMicroQrKeys.begin(), kMicroQrKeys.end(), [&](const MicroQrKey& k) { return k.key == key; });
}

bool IsMicroQrFixedKey(std::string_view key) { return key == "N0" || IsQrFamilyFixedKey(key); }
