// The geometry context of a symbol being drawn now: the origin anchor and legacy bearer origin of
// the general preferences, whether the work record names a locator (a regeneration in place), and
// the host font found for a text style.
#pragma once
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"

// Reads the preferences and the work record when they exist; defaults otherwise.
SymbolGeometryContext CurrentGeometryContext(const TextStyle& style);
// The same without a font (for a drawing that resolves its text faces itself, or draws no text).
SymbolGeometryContext CurrentGeometryContext();
