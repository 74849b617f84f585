// The JAN-13, JAN-8, UPC-A and UPC-E members of the per-symbology operations: initial values,
// data check and drawing, each once for the four panels and handed to the table per panel.
#pragma once
#include <cstdint>
#include <string_view>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// The panel's factory values, then the preset "Last Setting" over them; a missing or broken preset
// file is created from the factory values (InitialisePresetBlock).
void InitEanUpcParams(EanUpcParams& p, EanUpcSymbology s);

// The panel's encoder (EncodeJan13, EncodeJan8, EncodeUpca, EncodeUpce) over data and add-on.
EanUpcEncoding EncodeEanUpcOf(EanUpcSymbology s, std::string_view data, std::string_view addOn);
// The engine's two readings of typed data (Jan13TwoReadings, UpcaTwoReadings, UpceTwoReadings;
// JAN-8 has none).
std::optional<TwoReadings> EanUpcTwoReadingsOf(EanUpcSymbology s, std::string_view data);

// Encodes the block's data and add-on and leaves the results in the work record. Valid: the add-on
// kind follows the encoded digits; data whose check digit was put in place of its last digit is
// stored back (a wrong check digit is corrected in the block); checkText (room for at least two
// bytes) receives the check digit; 1. Invalid: add-on kind 0, the work record's strings empty,
// checkText "?"; 0.
int CheckEanUpcData(EanUpcParams& p, EanUpcSymbology s, char* checkText);

// Draws the block's symbol at the placement: the drawing from the panel's engine (paths, and text
// records when text is on, allocated exactly as the engine asks), then the art builder with the
// block's options (mergeRun 1 from a data-merge run). 0 without drawing when the add-on kind is not
// 1 to 3 or the data cannot be encoded; otherwise 0, an allocation's error or the builder's.
AIErr BuildEanUpcArt(const EanUpcParams& p, EanUpcSymbology s, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's rows.
template <EanUpcSymbology S>
void InitEanUpcParamsOf(ParamsHeader* block) {
  InitEanUpcParams(EanUpcBlock(*block), S);
}
template <EanUpcSymbology S>
int CheckEanUpcDataOf(ParamsHeader* block, char* checkText) {
  return CheckEanUpcData(EanUpcBlock(*block), S, checkText);
}
template <EanUpcSymbology S>
AIErr BuildEanUpcArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildEanUpcArt(EanUpcBlock(*block), S, placement, mergeRun);
}
inline constexpr auto InitJan13Params = &InitEanUpcParamsOf<EanUpcSymbology::Jan13>;
inline constexpr auto InitJan8Params = &InitEanUpcParamsOf<EanUpcSymbology::Jan8>;
inline constexpr auto InitUpcaParams = &InitEanUpcParamsOf<EanUpcSymbology::UpcA>;
inline constexpr auto InitUpceParams = &InitEanUpcParamsOf<EanUpcSymbology::UpcE>;
inline constexpr auto CheckJan13Data = &CheckEanUpcDataOf<EanUpcSymbology::Jan13>;
inline constexpr auto CheckJan8Data = &CheckEanUpcDataOf<EanUpcSymbology::Jan8>;
inline constexpr auto CheckUpcaData = &CheckEanUpcDataOf<EanUpcSymbology::UpcA>;
inline constexpr auto CheckUpceData = &CheckEanUpcDataOf<EanUpcSymbology::UpcE>;
inline constexpr auto BuildJan13Art = &BuildEanUpcArtOf<EanUpcSymbology::Jan13>;
inline constexpr auto BuildJan8Art = &BuildEanUpcArtOf<EanUpcSymbology::Jan8>;
inline constexpr auto BuildUpcaArt = &BuildEanUpcArtOf<EanUpcSymbology::UpcA>;
inline constexpr auto BuildUpceArt = &BuildEanUpcArtOf<EanUpcSymbology::UpcE>;
