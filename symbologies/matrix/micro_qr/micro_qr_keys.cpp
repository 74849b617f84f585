/*
 * Builds the Micro QR key table at compile time: the QR-family core rows first, then the block's
 * own five rows, each tied to a MicroQrParams field with its value kind and, for some, a default
 * when missing. A static check makes sure that every key appears once in the tag, preset and read
 * orders. Lookups scan the table by name.
 */
#include "symbologies/matrix/micro_qr/micro_qr_keys.h"

#include <algorithm>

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
  // A missing M takes -2, the automatic mask (kMicroQrAutomatic), and a missing N0 or k takes 0.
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

static_assert(QrFamilyOrdersNameEveryRow(MakeMicroQrKeys(), kMicroQrTagOrder, kMicroQrPresetOrder, kMicroQrTagReadOrder,
                                         5),
              "each Micro QR key is written and read once");

}  // namespace

const std::array<MicroQrKey, 23> kMicroQrKeys = MakeMicroQrKeys();

// The caller must pass a name that is in kMicroQrKeys.
const MicroQrKey& MicroQrKeyOf(std::string_view key) {
  return *std::find_if(kMicroQrKeys.begin(), kMicroQrKeys.end(), [&](const MicroQrKey& k) { return k.key == key; });
}

bool IsMicroQrFixedKey(std::string_view key) { return key == "N0" || IsQrFamilyFixedKey(key); }
