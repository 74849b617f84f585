// The GS1 fault a data check leaves in the work record for its panel: the panels show it beside
// their "?" (the GS1 hint line of GS1-128 and DataBar, the usage line of the QR family and Data
// Matrix) while the data are refused. A check of GS1 data clears the note first; only the first
// fault of one check is kept (DataBar checks its linear data, then the 2-D data).
#pragma once
#include <string_view>

#include "symbologies/gs1/gs1_check.h"

void ClearGs1FaultNote();
// Notes fault's text unless a fault is noted already; nothing for kNone or without a work record.
void NoteGs1Fault(const Gs1Fault& fault);
// The noted text; "" when none.
std::string_view Gs1FaultNote();
