// The serial mode's page settings ("Params_SBC") as preset records and their start-up values.
//
// The record holds the Layout mode's keys A to J and P to X, with the serial mode's own letters for
// the rest: L copyCount, M artboardsPerDocument, N fixedAtUnitSize, O serialMode, Y keepAssignment,
// a cutAndStack.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "merge/run/page_settings.h"

inline constexpr const char* kSerialPresetFile = "QAVI5_PST_SerialMtrx.txt";
inline constexpr const char* kSerialOldPresetFile = "QAVI4_PST_Serial.txt";
inline constexpr std::int32_t kSerialStartCopyCount = 100;

// serialMode: 0 serial numbers ("連番"), 1 duplicates ("複製").
inline constexpr std::int16_t kSerialModeNumbers = 0;
inline constexpr std::int16_t kSerialModeDuplicates = 1;

// The start-up values (the whole record, its preset file names included): one cell of size 0,
// counts 1, orders 0, every option off but keepAssignment, serialMode 0, copyCount 100.
void SetSerialStartValues(PageSettings* settings);

// One record: the name line, then A-J, L, M, N, O, P-S, T-V, W, X, Y, a.
void WriteSerialPreset(std::string& text, const PageSettings& settings);
// Reads a record: A-J and L when present (absent: unchanged), absent later keys give M 1, N 0, O 0,
// P-S 0, T 1, U 1, V-X 0, Y 1, a 0; a value outside the panel's ranges leaves its field. A copy
// count below 1 becomes 1, a serial mode other than 0 and 1 becomes 0; index -2 (the initial
// settings) forces M 1 and Y 1; keepStartRecord is always cleared. 1 when key a was found.
int ReadSerialPreset(std::string_view record, PageSettings* settings, std::int16_t index);
