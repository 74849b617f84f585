/*
 * Checks QR Code data and draws it. CheckQrData converts and prepares the block's data, then has
 * ChooseQrVersion pick a parts count and a version, which it leaves in the block. QrSetExtent and
 * BuildQrArt read those results, so a successful check must come before sizing or drawing. The
 * logo guide is added after drawing, into the group held in the plugin globals.
 */
#include "symbologies/matrix/qr/qr_art.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "symbologies/matrix/matrix_art.h"
#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/text_utils.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/art.h"
#include "platform/suites/blocks.h"
#include "platform/suites/document.h"
#include "platform/suites/path.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "symbologies/matrix/qr/qr_version.h"

namespace {

// Level index of H, as the panel lists levels 0 L to 3 H; the logo guide is drawn only at this
// level.
constexpr std::int16_t kQrLevelH = 3;

}  // namespace

QrFamilyExtent QrSetExtent(const QrParams& p) {
  // A version outside 1 to 40, such as -1 before any check chose one, gives an empty extent.
  if (p.chosenVersion < 1 || p.chosenVersion > 40) return {};
  // One symbol's side in moduleSize units: version 1 with a quiet zone of 4 and module 1 gives (4
  // + 17 + 8) x 1 = 29.
  const double side = (4.0 * p.chosenVersion + 17 + 2.0 * p.quietZone) * p.moduleSize;
  const int parts = std::clamp<int>(p.partsCount, 1, kQrMaxParts);
  const int columns = QrPartLayout(parts, p.columns);
  // Fewer parts than columns fill one row; otherwise the rows round up, so 5 parts in 2 columns
  // take 2 x s by 3 x s.
  if (parts < columns) return {parts * side, side};
  return {columns * side, ((parts + columns - 1) / columns) * side};
}

int CheckQrData(QrParams& p, std::int32_t* capacity, std::int32_t* length) {
  // Local targets let either out pointer be null; both figures start at -1 and 0, so a refusal
  // before the engine runs reports no capacity.
  std::int32_t capacityRead = -1, lengthRead = 0;
  if (!capacity) capacity = &capacityRead;
  if (!length) length = &lengthRead;
  *capacity = -1;
  *length = 0;
  // Each refusal records the data, mode, GS1 flag and figures, clears the encoded mark and returns
  // 0.
  const auto fail = [&] {
    NoteQrFamilyRefusal({p.data, strnlen(p.data, sizeof p.data)}, p.modeChoice, p.gs1 == 1, *capacity, *length);
    SetQrFamilyEncoded(false);
    return 0;
  };
  if (!ConvertAndPrepareQrFamilyData(p)) return fail();

  int fits = 0;
  // Automatic parts (-1) tries 1, 2, ... and stops at the first count that fits; when none fits,
  // partsCount is left at kQrMaxParts.
  if (p.partsChoice == -1) {
    for (std::int16_t parts = 1; parts <= kQrMaxParts && !fits; ++parts) {
      p.partsCount = parts;
      fits = ChooseQrVersion(p, capacity, length);
    }
  } else {
    p.partsCount = p.partsChoice;
    fits = ChooseQrVersion(p, capacity, length);
  }
  // A fit is still refused when the set's extent at this module size cannot be drawn.
  if (!fits || !QrFamilyDrawable(p.moduleSize, p.darkModuleCorrection, QrSetExtent(p))) return fail();
  SetQrFamilyEncoded(true);
  return 1;
}

AIErr BuildQrArt(QrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const BarcodeArtOptions o = QrFamilyArtOptions(p);
  if (p.chosenVersion == -1) return kNoErr;

  // A data merge draws every record with the mask that suits its data.
  if (mergeRun) p.mask = -2;
  // A part that cannot be encoded leaves a drawing without text or transform: nothing is built.
  return BuildMatrixSymbolArt(
      kPathsSizedByGeometry, p.textShown != 0, placement, BarcodeKind::kQr, o, mergeRun != 0,
      [&](BarcodeDrawing& d, AIRealMatrix& at) { return BuildQrGeometry(p, d, at); },
      [&](const BarcodeDrawing& d) {
        if (p.logoGuide && p.level == kQrLevelH)
          AddQrLogoGuide(static_cast<AIArtHandle>(gQaviGlobals->replacedGroup), d);
      });
}

void AddQrLogoGuide(AIArtHandle group, const BarcodeDrawing& d) {
  // The guide is the drawing's entry at index pathCount, just past the drawn paths, so that index
  // must lie below the capacity.
  if (!group || !d.paths || d.pathCount < 0 || d.pathCount >= d.pathCapacity()) return;
  const BarPath& entry = d.paths[d.pathCount];
  if (entry.pointCount < 4 || !entry.points) return;
  const auto* views = HostSuite<AIDocumentViewSuite>();
  const auto* arts = HostSuite<AIArtSuite>();
  const auto* paths = HostSuite<AIPathSuite>();
  if (!views || !arts || !paths) return;
  AIDocumentViewHandle view = nullptr;
  if (views->GetNthDocumentView(0, &view) != kNoErr) return;
  AIBoolean shown = 0;
  if (views->GetShowGuides(view, &shown) != kNoErr) return;
  // Guides are turned on in the first view when hidden; any failure here stops before a path is
  // made.
  if (!shown && views->SetShowGuides(view, 1) != kNoErr) return;

  AIPathSegment corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = {entry.points[i], entry.points[i], entry.points[i], 1};
  AIArtHandle path = nullptr;
  if (arts->NewArt(kPathArt, kPlaceInsideOnTop, group, &path) != kNoErr) return;
  if (paths->SetPathSegments(path, 0, 4, corners) != kNoErr) return;
  if (paths->SetPathClosed(path, 1) != kNoErr) return;
  if (arts->SetArtCenterPointVisible(path, 1) != kNoErr) return;
  paths->SetPathGuide(path, 1);
}

// The data is restored first because an earlier check may have converted it in place.
int CheckQrDataOf(ParamsHeader* block, char*) {
  QrParams& p = QrBlock(*block);
  RestoreQrFamilyData(p.data, p.enteredData);
  return CheckQrData(p, nullptr, nullptr);
}

AIErr BuildQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildQrArt(QrBlock(*block), placement, mergeRun);
}
