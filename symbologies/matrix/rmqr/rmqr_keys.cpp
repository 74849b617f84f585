/*
 * Builds the rMQR key table at compile time from the QR-family shared rows followed by rMQR's C
 * and D rows. It checks the table against the write and read orders, and provides a lookup by key
 * name.
 */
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
  // C falls back to 0 when missing; D is given no missing default.
  keys[n++] = {"C", QrV::kShort, RecordFieldOf<RmqrParams, &RmqrParams::versionOrder>, QrM::kDefault, 0};
  keys[n++] = {"D", QrV::kShort, RecordFieldOf<RmqrParams, &RmqrParams::requestedVersion>};
  return keys;
}

static_assert(QrFamilyOrdersNameEveryRow(MakeRmqrKeys(), kRmqrTagOrder, kRmqrPresetOrder, kRmqrTagReadOrder, 7) &&
                  std::size(kRmqrTagReadOrder) == MakeRmqrKeys().size(),
              "each rMQR key is written and read once");

}  // namespace

const std::array<RmqrKey, 25> kRmqrKeys = MakeRmqrKeys();

// This is a linear search by name, so the key must name a row of the table.
const RmqrKey& RmqrKeyOf(std::string_view key) {
  return *std::find_if(kRmqrKeys.begin(), kRmqrKeys.end(), [&](const RmqrKey& k) { return k.key == key; });
}
