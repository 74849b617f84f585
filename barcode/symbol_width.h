// The symbol width a panel shows, and the scale factor it is computed with: shared by the linear
// panels and the GS1 DataBar panels.
#pragma once
#include <cmath>
#include <span>

// The width shown in the panel: "?" until the work record holds encoded characters, then width
// with 4 decimals in the user's number format; at most 128 bytes of text.
void FormatLinearSymbolWidth(std::span<char> text, bool hasBlock, double width);

// A factor that is a positive finite number, else 1.
inline double UsableFactor(double factor) { return std::isfinite(factor) && factor > 0 ? factor : 1.0; }
