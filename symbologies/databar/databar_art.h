// The GS1 DataBar panels' steps (panel types 20 DataBar-14, 21 Limited, 22 Expanded): the data check
// that runs the family's encoder and, for a composite version, the composite data check, leaving the
// values the drawing reads in the work record; the drawing sized by the version; and the data
// merge's data form.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "plugin/params_header.h"
#include "symbologies/databar/databar_params.h"

// Checks the record's data for its version (a version that names no symbol counts as the first):
// checkText (at least 2 bytes) is "?" first, then what the encoder reports; an accepted linear text
// is stored back normalised (and Expanded's check-digit flag as the encoder left it). The composite
// state is marked CC-A for the CC-A versions, else CC-B; a composite version then checks the 2-D
// data for its column entry with the family's excluded characters. 1 when both pass, the version's
// heights draw something (RssHeightsDrawable) and the bar-width reduction leaves the module readable
// (RssCorrectionDrawable); 0 otherwise, with the work record's encoded data emptied.
int CheckRssData(Params_RSS& p, RssFamily family, char* checkText);
// Whether the heights the version draws with are above 0: its bar height (DataBar-14's truncated
// height for the truncated versions, its stacked row height for the stacked ones) and, with a
// component, the 2-D row height. A height of 0 (typed, or left by a total height no larger than the
// margins, separators and component) draws no bars or no component rows.
bool RssHeightsDrawable(const Params_RSS& p, RssFamily family);
int CheckRss14Data(Params_RSS& p, char* checkText);
int CheckRssExpandedData(Params_RSS& p, char* checkText);
int CheckRssLimitedData(Params_RSS& p, char* checkText);

// The drawing's path capacity for the record's version from the last check: R the composite rows,
// S the Expanded symbol characters, P the segments per row (integer divisions).
std::int32_t RssPathCapacity(const Params_RSS& p, RssFamily family);

// The symbol of the last check drawn into d (paths at RssPathCapacity, two text records from
// textBlocks when the linear text is shown, none otherwise) at the placement, without host art.
// 0; kBadParameterErr without a work record or for data the geometry cannot draw; an allocation's
// error.
AIErr DrawRssSymbol(const Params_RSS& p, RssFamily family, BarcodeDrawing& d, AIRealMatrix& placement,
                    TextInfoAllocator& textBlocks);

// Draws the symbol of the last check with the record's settings: kind 25 (DataBar-14), 27 (Expanded)
// or 26 (Limited), mergeRun 1 from a data-merge run. 0, or the first error of the drawing or of the
// art builder; the drawing is freed on every way out.
AIErr BuildRssArt(const Params_RSS& p, RssFamily family, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildRss14Art(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildRssExpandedArt(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildRssLimitedArt(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// Whether the block's version draws a composite component: DataBar-14 from version 5, Limited from
// 2, Expanded from 3.
bool RssVersionHasComposite(const Params_RSS& p, RssFamily family);

// A data-merge field's linear and 2-D data. The field is split only where the template draws both
// parts: with a composite version at its first single "&" (SplitAmpersandParts: "&&" in the linear
// part stands for one "&", the 2-D part taken as it stands); without one the whole field is the
// linear data, every "&" a character of it (a GS1 lot or serial may hold one). Nothing when a part
// exceeds the 255 bytes its data hold: such a field is refused, never cut.
struct RssMergeParts {
  std::string linear;
  std::string composite;
};
std::optional<RssMergeParts> RssMergePartsOf(const Params_RSS& templ, RssFamily family, std::string_view field);
// The part of field RssMergePartsOf refuses as longer than its 255 bytes, in the user's words
// ("リニア部", "2D部"; "データ" in a version without a 2-D part); "" when both fit.
std::string_view RssMergePartTooLong(const Params_RSS& templ, RssFamily family, std::string_view field);

// The data merge's form: the field's parts (RssMergePartsOf) into the block. A field without a 2-D
// part draws the version's linear symbol without its component.
void PutRssMergeData(Params_RSS& p, RssFamily family, std::string_view field, AIArtHandle target);

// The operations of the symbology table's rows.
template <RssFamily F>
int CheckRssDataOf(ParamsHeader* block, char* checkText);
template <RssFamily F>
AIErr BuildRssArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
template <RssFamily F>
void PutRssMergeDataOf(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The data merge's rule for a record field: refused when a part would not fit (RssMergePartsOf),
// the too-long fault of that part noted.
template <RssFamily F>
std::optional<std::string> TakeRssMergeFieldOf(const ParamsHeader& templ, std::string_view field);
// The serial mode's start data: the linear data, joined to the 2-D data in a composite version;
// the check-digit warning always for DataBar-14 and Limited, for Expanded when its (01) value
// includes the check digit.
template <RssFamily F>
SerialStartData RssSerialStartDataOf(const ParamsHeader& block);
// The serial mode's data of a copy (Gs1TwoPartSerialCopy): the linear data and the 2-D data each by
// the one GS1 serial rule, every key's check digit computed for the copy's own key, each part
// keeping the start's AIs.
template <RssFamily F>
std::optional<std::string> RssSerialCopyDataOf(const ParamsHeader& block, std::string_view value);
// The serial mode's reading of a start or a copy: the linear data and the 2-D data each by itself,
// the digits of their element values that are no date (Gs1TwoPartSerialNumberBytes).
template <RssFamily F>
std::vector<bool> RssSerialLiteralBytesOf(const ParamsHeader& block, std::string_view typed);
// What a step typed as a number counts: the serial number of either part (Gs1TwoPartSerialCountedBytes).
template <RssFamily F>
std::optional<std::vector<bool>> RssSerialCountedBytesOf(const ParamsHeader& block, std::string_view typed);
// The characters the symbol shows but does not encode: Expanded's excluded characters, left out of
// its linear and 2-D data; DataBar-14's and Limited's, left out of the 2-D data of a composite
// version (none without one).
template <RssFamily F>
std::string_view RssSerialExcludedOf(const ParamsHeader& block);
