/*
 * Chooses the rMQR version for the raw data prepared in the globals, and turns the block into a
 * drawing. ChooseRmqrVersion validates the data, stores it as the single data part, and records
 * the chosen version and the mode. BuildRmqrGeometry reads that data part and mode back, encodes
 * them, builds the module matrix, and writes the module paths and the optional text. The check
 * must run first, because the build does nothing while chosenVersion is -1.
 */
#include "symbologies/matrix/rmqr/rmqr_symbol.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/qr_family/structured_append.h"

int ChooseRmqrVersion(RmqrParams& p, std::int32_t* capacity, std::int32_t* length) {
  QaviGlobals* g = gQaviGlobals;
  if (!g || !g->rawData_QR || g->rawDataLength < 0 || static_cast<std::size_t>(g->rawDataLength) >= kRawDataQrBytes)
    return 0;
  if (p.effectiveMode < 0 || p.effectiveMode > 5) return 0;
  const auto mode = static_cast<EncodingMode>(p.effectiveMode);
  g->qrMode = p.effectiveMode;
  const std::span<const std::uint8_t> raw(g->rawData_QR, static_cast<std::size_t>(g->rawDataLength));
  if (!ValidateQrRawData(raw, mode)) return 0;
  // On failure the version is reset to -1, so the geometry build draws nothing.
  if (StoreSingleDataPart(raw) != kNoErr) {
    p.chosenVersion = -1;
    return kOutOfMemoryErr;
  }

  const bool gs1 = p.gs1 == 1;
  const std::int32_t n = static_cast<std::int32_t>(raw.size());
  // Every order ends with 32. When nothing fits, the loop therefore ends on version 32 with its
  // capacity, and that is what gets reported.
  int version = kRmqrVersionCount;
  std::int32_t fit = 0;
  // A requested version is used whatever its capacity, and ReportQrFamilyFit compares fit with n.
  // Otherwise the order's versions are tried; for example, order 1 tries R11x27 first, then
  // R13x27, and stops at the first whose capacity reaches n.
  if (p.requestedVersion >= 0 && p.requestedVersion < kRmqrVersionCount) {
    version = p.requestedVersion + 1;
    fit = GetRmqrCharCapacity(raw, mode, version, p.level, gs1);
  } else {
    const std::size_t order = p.versionOrder >= 0 && p.versionOrder < 4 ? static_cast<std::size_t>(p.versionOrder) : 0;
    for (const std::uint8_t v : kRmqrVersionOrders[order]) {
      version = v;
      fit = GetRmqrCharCapacity(raw, mode, v, p.level, gs1);
      if (fit >= n) break;
    }
  }

  p.chosenVersion = static_cast<std::int16_t>(version);
  g->qrMode = p.effectiveMode;
  return ReportQrFamilyFit(fit, n, capacity, length);
}

std::int32_t RmqrDrawingPathRoom(int version) {
  if (version < 1 || version > kRmqrVersionCount) return 1;
  const RmqrSize size = kRmqrSizes[static_cast<std::size_t>(version - 1)];
  // The count is one per module plus one, for example 7 x 43 + 1 = 302 for version 1.
  return size.height * size.width + 1;
}

AIErr BuildRmqrGeometry(const RmqrParams& p, BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildRmqrGeometry(p, d, placement, CurrentGeometryContext(p.textStyle), QrFamilyTextMetrics(p));
}

AIErr BuildRmqrGeometry(const RmqrParams& p, BarcodeDrawing& d, AIRealMatrix& placement,
                        const SymbolGeometryContext& ctx, const QrTextMetrics& metrics) {
  // A step drawing or an unchecked block yields neither a drawing nor an error.
  if (d.stepFlag || p.chosenVersion == -1) return kNoErr;
  const int version = p.chosenVersion;
  if (version < 1 || version > kRmqrVersionCount || p.level < 0 || p.level >= kRmqrLevelCount || !gQaviGlobals)
    return kBadParameterErr;
  const std::span<const std::uint8_t> data = QrDataPartBytes(0);
  if (data.empty()) return kCannotEncodeErr;

  const bool gs1 = p.gs1 == 1;
  ModuleMatrix m;
  std::vector<std::uint8_t> codewords;
  // The mode comes from the globals, where ChooseRmqrVersion left it.
  if (const AIErr e =
          EncodeRmqrData(version, p.level, static_cast<EncodingMode>(gQaviGlobals->qrMode), data, gs1, codewords);
      e != kNoErr)
    return e;
  if (const AIErr e = BuildRmqrMatrix(version, p.level, codewords, m); e != kNoErr) return e;

  const double M = p.moduleSize;
  const int q = std::max<int>(0, p.quietZone);
  // The quiet zone surrounds the matrix on every side; for example, version 1 with q = 2 spans (43
  // + 4) x (7 + 4) modules of size M.
  const double W = (m.columns + 2 * q) * M, H = (m.rows + 2 * q) * M;
  const bool textShown = p.textShown != 0;
  const ModulePathStyle style{static_cast<ModuleShape>(p.moduleShape), M, M,
                              DarkModuleCorrectionPoints(p.darkModuleCorrection)};
  // Room is reserved for one more path than there are dark modules before any path is written.
  if (const AIErr e = EnsureMatrixPathRoom(d, 1 + CountDarkModules(m)); e != kNoErr) return e;
  const AIRealMatrix transform = MatrixDrawingTransform({0, 0, W, -H}, ctx, placement);
  d.pathCount = WriteModuleMatrixPaths(d, 0, m, {0, 0}, q, style, textShown, transform);
  d.lastStyledPath = 1;

  if (textShown && d.textInfo && d.textCapacity() >= 1) {
    const std::string_view typed(p.data, strnlen(p.data, sizeof p.data));
    WriteQrFamilyDisplayText(gs1, typed, {p.excluded, strnlen(p.excluded, sizeof p.excluded)}, p.lineBreakPerAi != 0,
                             p.effectiveMode == 1 || p.modeChoice == 5 || p.modeChoice == 6);
    const MatrixTextFrame frame{W, H, q * M, q * M, metrics.ascent, metrics.descent, p.textStyle.fontSize};
    WriteQrFamilyTextRecord(d, ctx, p.textStyle, frame, p.textPlacement, {p.textOffsetX, p.textOffsetY},
                            gs1 && p.lineBreakPerAi ? p.textStyle.fontSize * p.lineSpacing : 0);
  }

  FinishMatrixDrawing(d, 0, transform, p.tracking, p.horizontalScale);
  return kNoErr;
}
