// A QR Code Model 2 data-stream reader written from ISO/IEC 18004 7.4, apart from the encoder: the
// judge of mixed-mode streams, and of GS1 QR Code where zxing-cpp 1.4 reads the codewords right but
// cuts the text of an alphanumeric segment after a doubled "%" (it erases the rest of the segment
// where it means to erase the second "%"): the tests read zxing-cpp's corrected data codewords with
// this reader instead.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "symbologies/matrix/qr/qr_encoder.h"

namespace qr_test {

// Reads the data back from a Model 2 stream: segments until the terminator or the end of the bits.
// After "FNC1 in first position" (GS1) an alphanumeric segment's "%" is GS and "%%" one "%" (7.4.8.1);
// a byte segment's bytes stand as they are. Nothing for a mode it does not know or a segment cut short.
inline std::optional<std::string> ReadQrStream(std::string_view bits, int version) {
  static constexpr int kCounts[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};  // Table 3
  const int band = version <= 9 ? 0 : version <= 26 ? 1 : 2;
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  std::size_t at = 0;
  bool cut = false, gs1 = false;
  const auto read = [&](int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
      if (at >= bits.size()) {
        cut = true;
        return 0;
      }
      v = v * 2 + (bits[at++] == '1');
    }
    return v;
  };
  std::string out;
  while (at + 4 <= bits.size()) {
    const int mode = read(4);
    if (mode == 0) break;
    if (mode == 3) {  // structured append
      read(16);
      continue;
    }
    if (mode == 5) {  // FNC1 in first position
      gs1 = true;
      continue;
    }
    const int which = mode == 1 ? 0 : mode == 2 ? 1 : mode == 4 ? 2 : mode == 8 ? 3 : -1;
    if (which < 0) return std::nullopt;
    int count = read(kCounts[band][which]);
    switch (mode) {
      case 1:
        for (; count >= 3; count -= 3) out += std::to_string(1000 + read(10)).substr(1);
        if (count == 2) out += std::to_string(100 + read(7)).substr(1);
        if (count == 1) out += std::to_string(read(4));
        break;
      case 2: {
        std::string segment;
        for (; count >= 2; count -= 2) {
          const int v = read(11);
          segment += kAlphabet[v / 45 % 45];
          segment += kAlphabet[v % 45];
        }
        if (count == 1) segment += kAlphabet[read(6) % 45];
        for (std::size_t i = 0; i < segment.size(); ++i) {
          if (!gs1 || segment[i] != '%') {
            out += segment[i];
          } else if (i + 1 < segment.size() && segment[i + 1] == '%') {
            out += '%';
            ++i;
          } else {
            out += '\x1D';
          }
        }
        break;
      }
      case 4:
        for (int i = 0; i < count; ++i) out += static_cast<char>(read(8));
        break;
      case 8:
        for (int i = 0; i < count; ++i) {
          const int v = read(13);
          const int d = (v / 0xC0) << 8 | (v % 0xC0);
          const int code = d + 0x8140 <= 0x9FFC ? d + 0x8140 : d + 0xC140;
          out += static_cast<char>(code >> 8);
          out += static_cast<char>(code & 0xFF);
        }
        break;
    }
    if (cut) return std::nullopt;
  }
  return out;
}

// What a Model 2 symbol holds, read from the data codewords and the level zxing-cpp gives
// (Decoded::codewords, ecLevel): the version is the one whose data codewords at that level are as
// many. Nothing when none is.
inline std::optional<std::string> ReadQrCodewords(std::string_view codewords, std::string_view ecLevel) {
  const std::size_t level = std::string_view("LMQH").find(ecLevel);
  if (ecLevel.size() != 1 || level == std::string_view::npos) return std::nullopt;
  for (int version = 1; version <= 40; ++version) {
    if (CountQrCodewords(kQrDataCodewords, 1, version, static_cast<int>(level)) != static_cast<int>(codewords.size()))
      continue;
    std::string bits;
    for (const char c : codewords)
      for (int b = 7; b >= 0; --b) bits += (static_cast<unsigned char>(c) >> b) & 1 ? '1' : '0';
    return ReadQrStream(bits, version);
  }
  return std::nullopt;
}

}  // namespace qr_test
