/*
 * Maps the mode fields to and from the older mode code E, judges whether data tag bytes are
 * Shift_JIS, and converts module sizes between points and millimetres.
 */
#include "symbologies/matrix/qr_family/qr_family_keys.h"

#include <algorithm>
#include <iterator>

#include "plugin/strings.h"

bool IsQrFamilyFixedKey(std::string_view key) {
  return std::find(kQrFamilyFixedKeys.begin(), kQrFamilyFixedKeys.end(), key) != kQrFamilyFixedKeys.end();
}

std::int16_t QrOlderModeCode(std::int16_t effectiveMode, std::int16_t modeChoice) {
  switch (effectiveMode) {
    case 0: return -1;
    case 1: return -2;
    case 2: return 0;
    case 3: return 1;
    // Effective mode 4 has an older code only under mode choice 5; under any other choice it falls
    // to -1, like an unknown mode.
    case 4: return modeChoice == 5 ? 2 : -1;
    case 5: return 3;
    default: return -1;
  }
}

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

bool QrTagDataIsShiftJis(std::int16_t modeChoice, std::optional<std::int16_t> olderCode, std::string_view data) {
  if (modeChoice == -1 || modeChoice == 5 || modeChoice == 6) return true;
  if (modeChoice != 0) return false;
  // E = -2 (effective mode 1) means Shift_JIS and E = -1 (effective mode 0) means UTF-8; a missing
  // E equals neither.
  if (olderCode == QrOlderModeCode(1, modeChoice)) return true;
  if (olderCode == QrOlderModeCode(0, modeChoice)) return false;
  return IsValidUtf8(data, 1) != 1;
}

double QrModuleMm(double points) { return points * 25.4 / 72.0; }
double QrModulePoints(double mm) { return mm * 72.0 / 25.4; }
