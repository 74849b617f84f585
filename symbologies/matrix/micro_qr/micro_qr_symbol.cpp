/*
 * Prepares a Micro QR block's data for encoding and turns a prepared block into drawing paths.
 * ChooseMicroQrVersion decodes the data into the global raw-data buffer, stores it as data part 0,
 * sets the global qrMode and fixes the block's version; BuildMicroQrGeometry then reads data part
 * 0 and that qrMode, so it needs a successful choice before it. A version of -1 passes between the
 * two as the sign that nothing is drawn. The module matrix and codeword buffers are thread-local
 * and reused from build to build.
 */
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"
#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"

int ChooseMicroQrVersion(MicroQrParams& p, std::int32_t* capacity, std::int32_t* length) {
  QaviGlobals* g = gQaviGlobals;
  // Without the globals or their raw buffer the data count as not fitting.
  if (!g || !g->rawData_QR) return 0;
  if (!DecodeControlMnemonics(std::string_view(p.data, strnlen(p.data, sizeof p.data)), p.lineEndCode)) return 0;
  if (p.engineMode < 0 || p.engineMode > 5) return 0;
  const auto mode = static_cast<EncodingMode>(p.engineMode);
  g->qrMode = p.engineMode;
  // A negative raw length is taken as empty data.
  const std::span<const std::uint8_t> raw(g->rawData_QR, static_cast<std::size_t>(std::max(0, g->rawDataLength)));
  if (!ValidateQrRawData(raw, mode)) return 0;
  // On failure the version is -1, so the geometry step draws nothing.
  if (StoreSingleDataPart(raw) != kNoErr) {
    p.version = -1;
    return kOutOfMemoryErr;
  }

  // A requested index 0-3 becomes version 1-4, e.g. 2 gives M3; any other value, the automatic
  // choice, gives 0.
  const int requested = p.requestedVersion >= 0 && p.requestedVersion < kMicroQrMaxVersion ? p.requestedVersion + 1 : 0;
  const std::int32_t n = static_cast<std::int32_t>(raw.size());
  int version = kMicroQrMaxVersion;
  std::int32_t fit = 0;
  if (requested == 0) {
    // Q exists on M4 only
    for (int v = p.level == 2 ? kMicroQrMaxVersion : 1; v <= kMicroQrMaxVersion; ++v) {
      // When no version fits, the loop ends at the largest with that version's capacity, so the
      // reported fit stays below n.
      version = v;
      fit = GetMicroQrCharCapacity(raw, mode, v, p.level);
      // The first version whose capacity holds all n bytes is kept.
      if (fit >= n) break;
    }
  } else {
    version = requested;
    // a Q asked of M2 or M3 is made, and written, at M, so the format information names this symbol
    if (p.level == 2 && version > 1 && version < kMicroQrMaxVersion) p.level = 1;
    // Only the requested version is measured; a larger one is never tried.
    fit = GetMicroQrCharCapacity(raw, mode, version, p.level);
  }

  // The version is stored even when the data do not fit.
  p.version = static_cast<std::int16_t>(version);
  g->qrMode = p.engineMode;
  return ReportQrFamilyFit(fit, n, capacity, length);
}

AIErr BuildMicroQrGeometry(const MicroQrParams& p, BarcodeDrawing& d, AIRealMatrix& placement) {
  // the host font is looked up only for a symbol that shows its text
  return BuildMicroQrGeometry(p, d, placement, p.textShown ? CurrentGeometryContext(p.textStyle) : CurrentGeometryContext(),
                              QrFamilyTextMetrics(p));
}

AIErr BuildMicroQrGeometry(const MicroQrParams& p, BarcodeDrawing& d, AIRealMatrix& placement,
                           const SymbolGeometryContext& ctx, const QrTextMetrics& metrics) {
  // A step pass or a block without a version is success with nothing built.
  if (d.stepFlag || p.version == -1) return kNoErr;
  const int version = p.version;
  if (version < 1 || version > kMicroQrMaxVersion || !gQaviGlobals) return kBadParameterErr;
  // Data part 0 as ChooseMicroQrVersion stored it.
  const std::span<const std::uint8_t> data = QrDataPartBytes(0);
  if (data.empty()) return kCannotEncodeErr;

  // kept from symbol to symbol on this thread: a symbol re-made at each keystroke or record reuses
  // their memory (every cell and codeword is written anew)
  thread_local ModuleMatrix m;
  thread_local std::vector<std::uint8_t> codewords;
  // The mode comes from the globals the version choice set, not from the block.
  if (const AIErr e = EncodeMicroQrData(version, p.level, static_cast<EncodingMode>(gQaviGlobals->qrMode), data,
                                        codewords);
      e != kNoErr)
    return e;
  if (const AIErr e = BuildMicroQrMatrix(version, p.level, codewords, p.mask, m); e != kNoErr) return e;

  const double M = p.moduleSize;
  const int q = std::max<int>(0, p.quietZone);
  // Side of the square with the quiet zone on both sides: 15 rows, zone 2 and 1 pt modules give
  // (15 + 4) x 1 = 19 pt.
  const double S = (m.rows + 2 * q) * M;
  const bool textShown = p.textShown != 0;
  const ModulePathStyle style{static_cast<ModuleShape>(p.moduleShape), M, M,
                              DarkModuleCorrectionPoints(p.darkModuleCorrection)};
  // Room for the quiet-zone square plus one path per dark module.
  if (const AIErr e = EnsureMatrixPathRoom(d, 1 + CountDarkModules(m)); e != kNoErr) return e;
  const AIRealMatrix transform = MatrixDrawingTransform({0, 0, S, -S}, ctx, placement);
  // The path count is whatever the module writer reports.
  d.pathCount = WriteModuleMatrixPaths(d, 0, m, {0, 0}, q, style, textShown, transform);
  d.lastStyledPath = 1;

  if (textShown && d.textInfo && d.textCapacity() >= 1) {
    // always the prepared raw data: Micro QR has no GS1 form
    WriteQrFamilyDisplayText(false, {}, {}, false, p.engineMode == 1 || p.mode == 5 || p.mode == 6);
    // The symbol square with the quiet zone, q x M, as the inset on both axes.
    const MatrixTextFrame frame{S, S, q * M, q * M, metrics.ascent, metrics.descent, p.textStyle.fontSize};
    WriteQrFamilyTextRecord(d, ctx, p.textStyle, frame, p.textPlacement, {p.textOffsetX, p.textOffsetY}, 0);
  }

  FinishMatrixDrawing(d, 0, transform, p.tracking, p.horizontalScale);
  return kNoErr;
}
