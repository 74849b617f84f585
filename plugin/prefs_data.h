// The general preferences `QAVIPrefsData`, edited by the barcode and data-merge preferences
// dialogs and kept as a preset file of their own ("QAVI6_PST_Prefs.txt").
#pragma once
#include <cstdint>

#include "plugin/params_header.h"

inline constexpr const char* kPrefsPresetFile = "QAVI6_PST_Prefs.txt";

struct QAVIPrefsData {
  ParamsHeader header;
  std::int16_t anchor;                    // "Ff": origin anchor 0 to 8 kept when a symbol is regenerated in place
  std::int32_t legacyBearerOrigin;        // "A": symbols with bearer bars keep the older origin
  std::int32_t reserved;                  // "B": the "Reserved" check box
  std::int32_t roundEndsAllowed;          // "C": round dark-bar ends are offered
  std::int32_t ignoreTrailingLineBreaks;  // "a": line breaks at the end of a data file are not processed
  std::int32_t jisX0213;                  // "b": Shift_JIS uses JIS X0213:2000; forced to 1 on read and write
  std::int32_t documentRunOption;         // "c": an option of the data merge's document runs
};

// Clears the block and writes the factory values: file name "QAVI6_PST_Prefs.txt", no older file,
// "b" = 1 and every other option 0.
void SetDefaultPrefs(QAVIPrefsData* prefs);
