// QR Code's version choice at the edge of the pure encoder: it reads the prepared raw data of the
// work record, fills the data-part slots with one host block per structured-append part and sets
// the record's mode, chosen version and part count.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host_types.h"

#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/qr_family/structured_append.h"

// Splits `QaviGlobals::rawData_QR` into partCount parts (PlanQrStructuredAppend under rules), each
// copied into a host block "QRDataInfo_rawData" of its length + 8 bytes in the next data-part slot,
// after freeing every slot. The count made is written to partCount and `QaviGlobals::dataPartCount`.
// 1; 0 for empty raw data, a count outside 1-16 or a block that cannot be had (the count is then 0;
// the blocks made stay in their slots for the next FreeStructuredAppendBuffers).
int SplitQrStructuredAppend(std::int16_t& partCount, QrSplitRules rules);

// What the parts of the block's raw data may not cut: Shift_JIS characters under the effective
// modes over Shift_JIS (1, 5), UTF-8 sequences under those over UTF-8 (0, and 4 but for mode choice
// 5), the "%%" pairs of GS1 data.
QrSplitRules QrSplitRulesOf(const QrParams& p);

// The version choice of the QR data check. From the block: model, level, the fixed version of the
// model (-2 or any value outside the model's versions: automatic), effective mode, data format
// kind, part count asked for and the GS1 flag. Validates the raw data for the mode, splits them
// (QrSplitRulesOf) and
// chooses the version all parts use. Sets `QaviGlobals::qrMode`, the block's chosen version and
// part count, and capacity and length (FitQrPartsToVersion: the smallest capacity of a part at the
// version and that part's length, or the part that overflows the most), whether or not the data fit,
// so that a refusal at a fixed version shows its count as the automatic one does. 1 when every part
// fits, else 0.
int ChooseQrVersion(QrParams& p, std::int32_t* capacity, std::int32_t* length);

// The final codeword sequence of data part `index` of the last successful version choice: the
// block's model, chosen version and level, `QaviGlobals::qrMode`, the structured-append header
// when the set has two parts or more (the parity over the whole raw data) and the FNC1 indicator
// on every part of GS1 data, so that each part reads as GS1 on its own. kCannotEncodeErr for a part that holds nothing (an empty slot, an
// index beyond the count) or data that do not fit; kOutOfMemoryErr.
AIErr EncodeQrDataPart(const QrParams& p, int index, std::vector<std::uint8_t>& codewords);
