// A GS1 fault noted as the data check's fault (barcode/panel/data_fault.h): the panels show it on their
// fault line, and the GS1 panels on their GS1 line too (the hint line of GS1-128 and DataBar, the
// usage line of the QR family and Data Matrix).
#pragma once
#include <string_view>
#include "barcode/panel/data_fault.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_reading.h"

// Adds to a fault of GS1 data (every GS1 family reads them through ReadGs1TextBy) what to write:
// for data that hold digits alone (a GTIN typed without its AI) "(01) を付けてください", with the 14
// digits shown after it; for data with a full-width bracket ("（01）") that AIs take half-width
// brackets. Nothing for a fault that holds a hint already.
void HintBareGtin(Gs1Fault* fault, std::string_view typed);
// Adds to a fault of a data-merge field's 2-D part that holds no AI where it starts (the field was
// split at an "&" of the linear data) that an "&" of the data is written "&&".
void HintAmpersandSplit(Gs1Fault* fault);

// Notes fault's text unless a fault is noted already; nothing for kNone or without a work record.
void NoteGs1Fault(const Gs1Fault& fault);
// Notes the reading's fault, or for a reading taken the note of a GTIN completed from 13 digits that
// end in their own JAN-13 check digit (Gs1CompletionNote) as the check's hint.
void NoteGs1Reading(const Gs1Reading& reading);
