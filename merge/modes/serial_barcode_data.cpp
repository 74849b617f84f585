#include "merge/modes/serial_barcode_data.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/databar/databar_params.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

namespace {

template <class P>
const P& BlockAs(const ParamsHeader& block) {
  return reinterpret_cast<const P&>(block);
}

std::size_t CountSerialDigits(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

// A C text within its array.
template <std::size_t N>
std::string_view BoundedText(const char (&text)[N]) {
  return {text, strnlen(text, N)};
}

// Data of the 2-D symbols may be Shift_JIS bytes: shown and stepped as UTF-8.
std::string AsUtf8(std::string_view data) { return Utf8OrShiftJis(data); }

SerialBarcodeData EanUpcData(const ParamsHeader& block, std::size_t digits) {
  const auto& p = BlockAs<EanUpcParams>(block);
  return {JoinSerialParts(p.dataText(), p.addOnText()), CountSerialDigits(p.dataText()) != digits};
}

template <class P>
SerialBarcodeData CheckedLinearData(const ParamsHeader& block) {
  const auto& p = BlockAs<P>(block);
  return {std::string(p.dataText()), p.checkOption == 1};
}

}  // namespace

std::string JoinSerialParts(std::string_view main, std::string_view second) {
  std::string joined;
  for (char c : main) {
    joined.push_back(c);
    if (c == '&') joined.push_back('&');
  }
  if (!second.empty()) {
    joined.push_back('&');
    joined += second;
  }
  return joined;
}

SerialBarcodeData SerialDataOfBarcode(BarcodeKind kind, const ParamsHeader& block) {
  switch (kind) {
    case BarcodeKind::kJan13: return EanUpcData(block, 12);
    case BarcodeKind::kJan8: return EanUpcData(block, 7);
    case BarcodeKind::kUpcA: return EanUpcData(block, 11);
    case BarcodeKind::kUpcE: return EanUpcData(block, 6);
    case BarcodeKind::kBook: {
      const auto& p = BlockAs<BookParams>(block);
      return {JoinSerialParts(BookFieldText(p.isbnData), BookFieldText(p.priceCode)), false};
    }
    case BarcodeKind::kMagazine: {
      const auto& p = BlockAs<MagzParams>(block);
      return {JoinSerialParts(p.dataText(), p.addOnText()), false};
    }
    case BarcodeKind::kNw7: return CheckedLinearData<Nw7Params>(block);
    case BarcodeKind::kCode39: return CheckedLinearData<Code39Params>(block);
    case BarcodeKind::kInterleaved2of5:
    case BarcodeKind::kCode2of5:
    case BarcodeKind::kMatrix2of5:
    case BarcodeKind::kNec2of5:
    case BarcodeKind::kMsi: return CheckedLinearData<TofParams>(block);
    case BarcodeKind::kCode11: return CheckedLinearData<Code11Params>(block);
    case BarcodeKind::kCode128: return {std::string(BlockAs<Code128Params>(block).dataText()), false};
    case BarcodeKind::kGs1_128: return {std::string(BlockAs<Code128Params>(block).dataText()), true};
    case BarcodeKind::kCode93: return {std::string(BlockAs<Code93Params>(block).dataText()), false};
    case BarcodeKind::kJapanPost:
    case BarcodeKind::kPostNet: return {std::string(BlockAs<PostParams>(block).dataText()), false};
    case BarcodeKind::kItf: {
      const std::string_view data = BlockAs<ItfParams>(block).dataText();
      const std::size_t n = CountSerialDigits(data);
      return {std::string(data), n != 5 && n != 13 && n != 15};
    }
    case BarcodeKind::kQr: {
      const auto& p = BlockAs<QrParams>(block);
      return {AsUtf8(BoundedText(p.data)), p.gs1 != 0};
    }
    case BarcodeKind::kMicroQr: return {AsUtf8(BoundedText(BlockAs<MicroQrParams>(block).data)), false};
    case BarcodeKind::kRmqr: return {AsUtf8(BoundedText(BlockAs<RmqrParams>(block).data)), false};
    case BarcodeKind::kDataMatrix: {
      const auto& p = BlockAs<DataMatrixParams>(block);
      return {AsUtf8(p.dataText()), p.gs1Mode != 0};
    }
    case BarcodeKind::kPdf417: return {std::string(BoundedText(BlockAs<Pdf417Params>(block).data)), false};
    case BarcodeKind::kDataBar:
    case BarcodeKind::kDataBarLimited:
    case BarcodeKind::kDataBarExpanded: {
      const auto& p = BlockAs<Params_RSS>(block);
      // The versions with a composite component: DataBar-14 from 5, Limited from 2, Expanded from 3.
      const std::int16_t firstComposite = kind == BarcodeKind::kDataBar ? 5 : kind == BarcodeKind::kDataBarLimited ? 2 : 3;
      const std::string_view composite = p.version >= firstComposite ? p.compositeText() : std::string_view{};
      const bool warning = kind != BarcodeKind::kDataBarExpanded || p.checkDigitFlag != 0;
      return {JoinSerialParts(p.linearText(), composite), warning};
    }
    default: return {};
  }
}
