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

// The host encoding code whose conversion is accepted only when it reads back unchanged.
constexpr std::int32_t kQrRoundTripEncoding = 17;
constexpr std::int16_t kQrLevelH = 3;

std::string_view QrCText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }
std::span<const std::uint8_t> QrBytes(std::span<const char> text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), strnlen(text.data(), text.size())};
}

}  // namespace

void SetQrFamilyEncoded(bool encoded) {
  if (!gQaviGlobals) return;
  PascalText& e = gQaviGlobals->encodedData;
  e[0] = encoded ? 1 : 0;
  e[1] = encoded ? '?' : 0;
}

void RestoreQrFamilyData(std::span<char> data, std::span<const char> enteredData) {
  std::fill(data.begin(), data.end(), '\0');
  CopyUtf8Bounded(data, QrCText(enteredData.data(), enteredData.size()));
}

bool ConvertQrFamilyData(std::span<char> data, std::span<char> enteredData, std::int16_t modeChoice,
                         std::int16_t& effectiveMode) {
  effectiveMode = QrEffectiveModeOf(modeChoice);
  switch (modeChoice) {
    case 0: {
      std::fill(enteredData.begin(), enteredData.end(), '\0');
      std::memcpy(enteredData.data(), data.data(), std::min(strnlen(data.data(), data.size()), enteredData.size() - 1));
      // Shift_JIS only when readers decode it as typed: no half-width katakana, and no character
      // beyond JIS X 0208 and JIS X 0201 (the Windows extensions ①, ㈱, 髙, 﨑 ...).
      if (!ConvertIfEncodable(data, true, kQrRoundTripEncoding) || HasHalfWidthKana(QrCText(data.data(), data.size())) ||
          !IsJisX0208Text(QrBytes(data))) {
        RestoreQrFamilyData(data, enteredData);
        effectiveMode = 0;
      }
      return true;
    }
    case -1:
    case 5:
    case 6: {
      if (std::memchr(data.data(), '\\', strnlen(data.data(), data.size()))) return false;
      if (ConvertTextInPlace(data) != kNoErr) return false;
      if (modeChoice == 5)
        for (const char c : QrCText(data.data(), data.size())) {
          const auto b = static_cast<std::uint8_t>(c);
          if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) return false;
        }
      // Kanji mode holds what readers decode as typed; "Shift_JIS" itself keeps the extensions.
      if (modeChoice == 6 && !IsJisX0208Text(QrBytes(data))) return false;
      return true;
    }
    default:
      return true;
  }
}

int PrepareQrFamilyRawData(std::span<char> data, std::int16_t gs1, std::int16_t lineEndCode, const char* excluded,
                           std::int32_t& aiDelimiter) {
  if (gs1 != 1) return DecodeControlMnemonics(QrCText(data.data(), data.size()), lineEndCode);
  char delimiter = 0;
  const int prepared = PrepareQrData(data, lineEndCode, excluded, &delimiter);
  aiDelimiter = static_cast<std::uint8_t>(delimiter);
  return prepared;
}

bool QrFamilyDrawable(double moduleSize, const QrFamilyExtent& extent) {
  return moduleSize > 0 && extent.width <= kQrFamilyCanvasPt && extent.height <= kQrFamilyCanvasPt;
}

QrFamilyExtent QrSetExtent(const QrParams& p) {
  if (p.chosenVersion < 1 || p.chosenVersion > 40) return {};
  const double side = (4.0 * p.chosenVersion + 17 + 2.0 * p.quietZone) * p.moduleSize;
  const int parts = std::clamp<int>(p.partsCount, 1, kQrMaxParts);
  const int columns = QrPartLayout(parts, p.columns);
  if (parts < columns) return {parts * side, side};
  return {columns * side, ((parts + columns - 1) / columns) * side};
}

std::int16_t QrEffectiveModeOf(std::int16_t modeChoice) {
  switch (modeChoice) {
    case -2: return 0;
    case -1: return 1;
    case 0: return 1;
    case 2: return 2;
    case 3: return 3;
    case 6: return 5;
    default: return 4;  // 1 (the list's separator), 4, 5 and any other value
  }
}

int CheckQrData(QrParams& p, std::int32_t* capacity, std::int32_t* length) {
  const auto fail = [] {
    SetQrFamilyEncoded(false);
    return 0;
  };
  if (!ConvertAndPrepareQrFamilyData(p)) return fail();

  int fits = 0;
  if (p.partsChoice == -1) {
    for (std::int16_t parts = 1; parts <= kQrMaxParts && !fits; ++parts) {
      p.partsCount = parts;
      fits = ChooseQrVersion(p, capacity, length);
    }
  } else {
    p.partsCount = p.partsChoice;
    fits = ChooseQrVersion(p, capacity, length);
  }
  if (!fits || !QrFamilyDrawable(p.moduleSize, QrSetExtent(p))) return fail();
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

int CheckQrDataOf(ParamsHeader* block, char*) {
  QrParams& p = QrBlock(*block);
  RestoreQrFamilyData(p.data, p.enteredData);
  return CheckQrData(p, nullptr, nullptr);
}

AIErr BuildQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildQrArt(QrBlock(*block), placement, mergeRun);
}
