#include "symbologies/matrix/micro_qr/micro_qr_art.h"

#include <cstring>
#include <span>
#include <string_view>

#include "symbologies/matrix/matrix_art.h"
#include "barcode/panel/data_fault.h"
#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"

int CheckMicroQrData(MicroQrParams& p, std::int32_t* capacity, std::int32_t* length) {
  std::int32_t capacityRead = -1, lengthRead = 0;
  if (!capacity) capacity = &capacityRead;
  if (!length) length = &lengthRead;
  *capacity = -1;
  *length = 0;
  ClearDataFault();  // a refusal never shows an earlier check's fault
  p.data[sizeof p.data - 1] = '\0';
  p.panelData[sizeof p.panelData - 1] = '\0';
  // Steps 1-3: the data converted for the panel mode, the engine mode set. The panel's text stays
  // as typed: the conversion takes no copy of the data into it (an empty second field), where a
  // scratch copy of the 128 KB field cost more than the symbol's encoding on every check.
  if (!ConvertQrFamilyData(std::span<char>(p.data, sizeof p.data), {}, p.mode, p.engineMode)) {
    RestoreMicroQrData(p);
    p.version = -1;
    SetQrFamilyEncoded(false);
    return 0;
  }
  const bool fits =
      ChooseMicroQrVersion(p, capacity, length) == 1 && QrFamilyDrawable(p.moduleSize, p.darkModuleCorrection, MicroQrSymbolExtent(p));
  if (!fits) NoteQrFamilyRefusal({p.data, strnlen(p.data, sizeof p.data)}, p.mode, false, *capacity, *length);
  SetQrFamilyEncoded(fits);
  return fits ? 1 : 0;
}

QrFamilyExtent MicroQrSymbolExtent(const MicroQrParams& p) {
  if (p.version < 1 || p.version > 4) return {};
  const double side = (2.0 * p.version + 9 + 2.0 * p.quietZone) * p.moduleSize;
  return {side, side};
}

AIErr BuildMicroQrArt(MicroQrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  if (p.version == -1) return kNoErr;
  const BarcodeArtOptions o = QrFamilyArtOptions(p);

  // A data merge draws every record with the mask that suits its data.
  if (mergeRun) p.mask = kMicroQrAutomatic;
  return BuildMatrixSymbolArt(kPathsSizedByGeometry, p.textShown != 0, placement,
                              BarcodeKind::kMicroQr, o, mergeRun != 0,
                              [&](BarcodeDrawing& d, AIRealMatrix& at) { return BuildMicroQrGeometry(p, d, at); });
}

int CheckMicroQrDataOf(ParamsHeader* block, char*) {
  MicroQrParams& p = MicroQrBlock(*block);
  RestoreMicroQrData(p);
  return CheckMicroQrData(p, nullptr, nullptr);
}

AIErr BuildMicroQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildMicroQrArt(MicroQrBlock(*block), placement, mergeRun);
}
