// The preset record of the general preferences `QAVIPrefsData` ("QAVI6_PST_Prefs.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/prefs_data.h"
#include "platform/host_types.h"

// Starts text with the name line of the block's preset name, then "A", "B", "C" (flags), "Ff"
// (16-bit), "a" (flag), "b" (flag, always 1: the field is set to 1 first) and "c" (16-bit).
void WritePrefsPresetBlock(std::string& text, const QAVIPrefsData& prefs);

// Reads the same keys ("c" as a flag). A key that is missing, and every key when n is -2 (the
// initial settings), gives 0; "b" is 1 afterwards. The anchor is kept within 0 to 8.
void ReadPrefsPresetBlock(std::string_view record, QAVIPrefsData& prefs, std::int16_t n);

// The general preferences at first use: factory values, then "Last Setting" over them when it
// loads; the preset file is created when it is missing or broken in its header or format.
// Returns 0 or the result of creating the file.
AIErr InitPrefsFromPresets(QAVIPrefsData* prefs);
