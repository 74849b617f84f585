#include "symbologies/matrix/qr/qr_art.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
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
#include "symbologies/matrix/qr/qr_prepare.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "symbologies/matrix/qr/qr_version.h"

namespace {

// The host encoding code whose conversion is accepted only when it reads back unchanged.
constexpr std::int32_t kQrRoundTripEncoding = 17;
constexpr std::int16_t kQrLevelH = 3;

void SetQrEncoded(bool encoded) {
  if (!gQaviGlobals) return;
  PascalText& e = gQaviGlobals->encodedData;
  e[0] = encoded ? 1 : 0;
  e[1] = encoded ? '?' : 0;
}

std::string_view QrCText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }

// The data field takes the entered data again (as much as it holds, at a character boundary).
void RestoreQrData(QrParams& p) {
  std::memset(p.data, 0, sizeof p.data);
  CopyUtf8Bounded(p.data, QrCText(p.enteredData, sizeof p.enteredData));
}

// Step 1 of the check: the data converted for the mode choice and the effective mode set.
bool ConvertQrDataForMode(QrParams& p) {
  if (p.modeChoice == 0) {
    std::memset(p.enteredData, 0, sizeof p.enteredData);
    std::memcpy(p.enteredData, p.data, strnlen(p.data, sizeof p.data));
  }
  return ConvertQrFamilyData(std::span<char>(p.data, sizeof p.data), QrCText(p.enteredData, sizeof p.enteredData),
                             p.modeChoice, &p.effectiveMode);
}

}  // namespace

bool ConvertQrFamilyData(std::span<char> data, std::string_view typed, std::int16_t modeChoice,
                         std::int16_t* effectiveMode) {
  *effectiveMode = QrEffectiveModeOf(modeChoice);
  const std::string_view text = QrCText(data.data(), data.size());
  switch (modeChoice) {
    case 0:
      if (!ConvertIfEncodable(data, true, kQrRoundTripEncoding) || HasHalfWidthKana(QrCText(data.data(), data.size()))) {
        std::fill(data.begin(), data.end(), '\0');
        CopyUtf8Bounded(data, typed);
        *effectiveMode = 0;
      }
      return true;
    case -1:
    case 5:
    case 6: {
      if (text.find('\\') != std::string_view::npos) return false;
      if (ConvertTextInPlace(data) != kNoErr) return false;
      if (modeChoice == 5)
        for (const char c : QrCText(data.data(), data.size())) {
          const auto b = static_cast<std::uint8_t>(c);
          if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) return false;
        }
      return true;
    }
    default:
      return true;
  }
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
  p.data[sizeof p.data - 1] = '\0';
  p.enteredData[sizeof p.enteredData - 1] = '\0';
  const auto fail = [] {
    SetQrEncoded(false);
    return 0;
  };
  if (!ConvertQrDataForMode(p)) {
    RestoreQrData(p);
    return fail();
  }
  int prepared = 0;
  if (p.gs1 == 1) {
    char delimiter = 0;
    prepared = PrepareQrData(std::span<char>(p.data, sizeof p.data), p.lineEndCode, p.excluded, &delimiter);
    p.aiDelimiter = static_cast<std::uint8_t>(delimiter);
  } else {
    prepared = DecodeControlMnemonics(QrCText(p.data, sizeof p.data), p.lineEndCode);
  }
  if (!prepared) return fail();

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
  if (!fits) return fail();
  SetQrEncoded(true);
  return 1;
}

AIErr BuildQrArt(QrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityOn;
  o.opacity = p.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintModules;
  o.overprintText = p.overprintText;
  o.perEntryCaps = p.moduleShape == static_cast<std::int16_t>(ModuleShape::kDataDots) ? 1 : 0;
  o.colorSettings = p.colorSettings;
  if (p.chosenVersion == -1) return kNoErr;

  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = QrDrawingPathRoom(p.chosenVersion, gQaviGlobals->dataPartCount);
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  // A data merge draws every record with the mask that suits its data.
  if (mergeRun) p.mask = -2;
  AIRealMatrix at = placement;
  // A part that cannot be encoded leaves a drawing without text or transform: nothing is built.
  if (AIErr err = BuildQrGeometry(p, d, at); err != kNoErr) return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kQr);
  const AIErr result = BuildBarcodeArt(o, d, mergeRun != 0);
  if (result == kNoErr && p.logoGuide && p.level == kQrLevelH)
    AddQrLogoGuide(static_cast<AIArtHandle>(gQaviGlobals->replacedGroup), d);
  return result;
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
  RestoreQrData(p);
  return CheckQrData(p, nullptr, nullptr);
}

AIErr BuildQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildQrArt(QrBlock(*block), placement, mergeRun);
}
