/*
 * Builds the QR Code block's key table at compile time, the QR-family shared rows first and then
 * QR Code's own, checks that the tag, preset and tag-read orders each name its rows once, and
 * finds a row by its key.
 */
#include "symbologies/matrix/qr/qr_keys.h"

#include <algorithm>

namespace {

using QrV = RecordValue;
using QrM = RecordMissing;

template <auto Field>
constexpr auto QrAt = RecordFieldOf<QrParams, Field>;

constexpr std::array<QrKey, 32> MakeQrKeys() {
  std::array<QrKey, 32> keys{};
  const auto shared = QrFamilySharedKeys<QrParams>();
  std::size_t n = 0;
  for (const QrKey& k : shared) keys[n++] = k;
  const QrKey own[] = {
      {"A", QrV::kShort, QrAt<&QrParams::model>},
      {"C", QrV::kShort, QrAt<&QrParams::model1Version>},
      {"D", QrV::kShort, QrAt<&QrParams::model2Version>},
      {"F", QrV::kShort, QrAt<&QrParams::partsChoice>},
      {"M", QrV::kShort, QrAt<&QrParams::mask>, QrM::kDefault, -2},
      {"N", QrV::kShort, QrAt<&QrParams::dataFormatKind>, QrM::kDefault, 0},
      {"O", QrV::kShort, QrAt<&QrParams::reserved>, QrM::kDefault, 0},
      {"S", QrV::kShort, QrAt<&QrParams::columns>, QrM::kDefault, 16},
      {"r", QrV::kFlag, QrAt<&QrParams::logoGuide>, QrM::kDefault, 0},
  };
  for (const QrKey& k : own) keys[n++] = k;
  return keys;
}

// Every row of the table is named once by each order list (the hand-read keys aside); N and O are
// read first.
constexpr std::string_view kQrReadFirst[] = {"N", "O"};
// The check runs at compile time, so a row added to the table but left out of an order list stops
// the build.
static_assert(QrFamilyOrdersNameEveryRow(MakeQrKeys(), kQrTagOrder, kQrPresetOrder, kQrTagReadOrder, 7, kQrReadFirst),
              "each QR key is written and read once");

}  // namespace

const std::array<QrKey, 32> kQrKeys = MakeQrKeys();

const QrKey& QrKeyOf(std::string_view key) {
  // The key must name a row of the table; the first row with that name is returned.
  return *std::find_if(kQrKeys.begin(), kQrKeys.end(), [&](const QrKey& k) { return k.key == key; });
}
