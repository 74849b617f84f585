// The base-928 power table of the composite component: 2^k for k = 0 to 68, each as seven
// base-928 digits, most significant first. CC-A base-928 compaction adds rows of it.
#pragma once
#include <cstdint>

inline constexpr int kBase928PowerRows = 69;   // 2^0 .. 2^68
inline constexpr int kBase928PowerDigits = 7;  // base-928 digits per row, most significant first

using Base928PowerTable = std::int32_t[kBase928PowerRows][kBase928PowerDigits];

// Fills table: row 0 is 0,0,0,0,0,0,1; row k is twice row k - 1 with carries in base 928.
void ComputeBase928Powers(Base928PowerTable& table);

// The table, computed once at its first use.
const Base928PowerTable& Base928Powers();
