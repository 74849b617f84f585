/*
 * Builds the key tables of the QR Code and rMQR records. Each table is the shared QR-family rows
 * followed by the symbology's own rows. Compile-time checks tie every row to the tag write order,
 * the preset order and the tag read order. The remaining functions find a row by its key, convert
 * between the current mode codes and the older ones, decide whether tag data is Shift_JIS, and
 * convert module sizes between points and millimetres.
 */
#include "symbologies/matrix/qr_family/qr_keys.h"

#include <algorithm>
#include <iterator>

#include "plugin/strings.h"

namespace {

using QrV = RecordValue;
using QrM = RecordMissing;

// Shorthand for the field reference of a QrParams member, so each row below stays on one line.
template <auto Field>
constexpr auto QrAt = RecordFieldOf<QrParams, Field>;

// The array size of 32 is the shared rows plus the nine own rows. Changing either one means
// changing the size here and in kQrKeys.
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
  // The own rows follow the shared ones, so n keeps counting from the end of the shared part.
  for (const QrKey& k : own) keys[n++] = k;
  return keys;
}

// Every row of the table is named once by each order list (the hand-read keys aside).
constexpr bool QrOrdersNameEveryRow() {
  // The check rebuilds the table at compile time, so any row added to MakeQrKeys is checked
  // without being listed again.
  const auto keys = MakeQrKeys();
  for (const QrKey& k : keys) {
    int tags = 0, presets = 0, reads = 0;
    for (std::string_view o : kQrTagOrder) tags += o == k.key;
    for (std::string_view o : kQrPresetOrder) presets += o == k.key;
    for (std::string_view o : kQrTagReadOrder) reads += o == k.key;
    // N and O are written and stored in presets but never read from tags, so their read count must
    // be 0. Every other key must appear exactly once in each order.
    if (tags != 1 || presets != 1 || reads != (k.key == "N" || k.key == "O" ? 0 : 1)) return false;
  }
  // Both write orders hold seven names more than the table; these are the hand-read keys, which
  // have no row.
  return std::size(kQrTagOrder) == keys.size() + 7 && std::size(kQrPresetOrder) == keys.size() + 7;
}
static_assert(QrOrdersNameEveryRow(), "each QR key is written and read once");

// The size of 25 is the shared rows plus the two rMQR rows added below.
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
  // Unlike the QR check, the rMQR read order must equal the table exactly, with no extra names,
  // while the write orders still carry the seven hand-read keys.
  return std::size(kRmqrTagOrder) == keys.size() + 7 && std::size(kRmqrPresetOrder) == keys.size() + 7 &&
         std::size(kRmqrTagReadOrder) == keys.size();
}
static_assert(RmqrOrdersNameEveryRow(), "each rMQR key is written and read once");

}  // namespace

const std::array<QrKey, 32> kQrKeys = MakeQrKeys();
const std::array<RmqrKey, 25> kRmqrKeys = MakeRmqrKeys();

// The key must name a row, because the result of find_if is dereferenced without a check against
// end.
const RmqrKey& RmqrKeyOf(std::string_view key) {
  return *std::find_if(kRmqrKeys.begin(), kRmqrKeys.end(), [&](const RmqrKey& k) { return k.key == key; });
}

const QrKey& QrKeyOf(std::string_view key) {
  return *std::find_if(kQrKeys.begin(), kQrKeys.end(), [&](const QrKey& k) { return k.key == key; });
}

bool IsQrFamilyFixedKey(std::string_view key) {
  return std::find(kQrFamilyFixedKeys.begin(), kQrFamilyFixedKeys.end(), key) != kQrFamilyFixedKeys.end();
}

// For example, effective mode 4 gives older code 2 only when the choice is 5, and -1 otherwise.
// Modes outside 0 to 5 also give -1.
std::int16_t QrOlderModeCode(std::int16_t effectiveMode, std::int16_t modeChoice) {
  switch (effectiveMode) {
    case 0: return -1;
    case 1: return -2;
    case 2: return 0;
    case 3: return 1;
    case 4: return modeChoice == 5 ? 2 : -1;
    case 5: return 3;
    default: return -1;
  }
}

// Codes outside -2 to 4 fall back to choice 0.
std::int16_t QrModeChoiceOfOlderCode(std::int16_t olderCode) {
  switch (olderCode) {
    case -2: return -1;
    case -1: return -2;
    case 0: return 2;
    case 1: return 3;
    case 2: return 5;
    case 3: return 6;
    case 4: return -1;
    default: return 0;
  }
}

// Choices -1, 5 and 6 are always Shift_JIS. For choice 0, the older code decides first: -2 means
// Shift_JIS and -1 means not. An absent code matches neither, so the data's UTF-8 check decides.
bool QrTagDataIsShiftJis(std::int16_t modeChoice, std::optional<std::int16_t> olderCode, std::string_view data) {
  if (modeChoice == -1 || modeChoice == 5 || modeChoice == 6) return true;
  if (modeChoice != 0) return false;
  if (olderCode == QrOlderModeCode(1, modeChoice)) return true;
  if (olderCode == QrOlderModeCode(0, modeChoice)) return false;
  return IsValidUtf8(data, 1) != 1;
}

// 72 points and 25.4 mm are both one inch, so one point is about 0.3528 mm.
double QrModuleMm(double points) { return points * 25.4 / 72.0; }
double QrModulePoints(double mm) { return mm * 72.0 / 25.4; }
