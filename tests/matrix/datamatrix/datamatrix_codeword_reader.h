// A Data Matrix ECC 200 data-codeword reader written from ISO/IEC 16022's decoding rules
// (5.2 encodation schemes, Annex B un-randomising), apart from the encoder: it shares no table or
// routine with symbologies/matrix/datamatrix/. It reads the data codewords of a whole symbol (pads
// included) and returns the bytes they carry. A leading FNC1 marks GS1 data ("]d2") and is not
// transmitted; every later FNC1 reads as GS (29).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dm_reader {

struct Reading {
  bool ok = false;
  std::string error;  // what was wrong, with the codeword position
  bool gs1 = false;   // the first codeword was FNC1
  std::vector<std::uint8_t> bytes;
  int pads = 0;  // pad codewords checked (first pad included)
  // Latches into C40, Text or X12 followed at once by the unlatch 254: the standard reads the pair
  // as nothing, libdmtx 0.7.7 as other data.
  int latchUnlatchPairs = 0;
};

inline Reading ReadDataCodewords(std::span<const std::uint32_t> cw) {
  Reading r;
  enum class Mode { kAscii, kC40, kText, kX12, kEdifact, kBase256 } mode = Mode::kAscii;
  const std::size_t n = cw.size();
  std::size_t pos = 0;
  bool upper = false;  // upper shift: the next character + 128
  int shift = 0;       // C40/Text shift set in force; carries from one triple to the next
  bool justLatched = false;  // no codeword read since the latch into C40, Text or X12
  const auto fail = [&](const std::string& what) {
    r.ok = false;
    r.error = what + " at codeword " + std::to_string(pos);
    return r;
  };
  const auto emit = [&](int c) {
    r.bytes.push_back(static_cast<std::uint8_t>(upper ? c + 128 : c));
    upper = false;
  };
  const auto fnc1 = [&]() {
    if (pos == 1 && r.bytes.empty())
      r.gs1 = true;
    else
      r.bytes.push_back(29);
  };

  while (pos < n) {
    switch (mode) {
      case Mode::kAscii: {
        const std::uint32_t c = cw[pos++];
        if (c >= 1 && c <= 128) {
          emit(static_cast<int>(c) - 1);
        } else if (c == 129) {
          // Pad: the rest are pads randomised with the 253-state algorithm (Annex B.1).
          ++r.pads;
          for (; pos < n; ++pos) {
            int v = static_cast<int>(cw[pos]) - static_cast<int>((149 * (pos + 1)) % 253) - 1;
            if (v <= 0) v += 254;
            if (v != 129) return fail("pad expected");
            ++r.pads;
          }
        } else if (c >= 130 && c <= 229) {
          if (upper) return fail("upper shift before a digit pair");
          const int v = static_cast<int>(c) - 130;
          r.bytes.push_back(static_cast<std::uint8_t>('0' + v / 10));
          r.bytes.push_back(static_cast<std::uint8_t>('0' + v % 10));
        } else if (c == 230) {
          mode = Mode::kC40;
          shift = 0;
          justLatched = true;
        } else if (c == 231) {
          mode = Mode::kBase256;
        } else if (c == 232) {
          fnc1();
        } else if (c == 235) {
          if (upper) return fail("two upper shifts");
          upper = true;
        } else if (c == 238) {
          mode = Mode::kX12;
          justLatched = true;
        } else if (c == 239) {
          mode = Mode::kText;
          shift = 0;
          justLatched = true;
        } else if (c == 240) {
          mode = Mode::kEdifact;
        } else if (c == 254 && pos == n) {
          // An unlatch as the symbol's last codeword, after a segment that ended one short of it.
        } else {
          return fail("codeword " + std::to_string(c) + " in ASCII");
        }
        break;
      }
      case Mode::kC40:
      case Mode::kText:
      case Mode::kX12: {
        // Fewer than two codewords left: the segment has ended with the symbol (back to ASCII). A
        // shift or upper shift left open when a segment ends belongs to it and applies to nothing.
        if (justLatched && pos < n && cw[pos] == 254) ++r.latchUnlatchPairs;
        justLatched = false;
        if (n - pos < 2 || cw[pos] == 254) {
          if (n - pos >= 2) ++pos;
          mode = Mode::kAscii;
          shift = 0;
          upper = false;
          break;
        }
        const std::uint32_t packed = cw[pos] * 256 + cw[pos + 1] - 1;
        pos += 2;
        if (packed >= 64000) return fail("triple out of range");
        const int values[3] = {static_cast<int>(packed / 1600), static_cast<int>(packed / 40 % 40),
                               static_cast<int>(packed % 40)};
        for (int v : values) {
          if (mode == Mode::kX12) {
            if (v == 0)
              emit(13);
            else if (v == 1)
              emit('*');
            else if (v == 2)
              emit('>');
            else if (v == 3)
              emit(' ');
            else if (v <= 13)
              emit('0' + v - 4);
            else
              emit('A' + v - 14);
            continue;
          }
          const bool text = mode == Mode::kText;
          switch (shift) {
            case 0:
              if (v <= 2)
                shift = v + 1;
              else if (v == 3)
                emit(' ');
              else if (v <= 13)
                emit('0' + v - 4);
              else
                emit((text ? 'a' : 'A') + v - 14);
              break;
            case 1:
              emit(v);  // controls 0-31
              shift = 0;
              break;
            case 2:
              if (v <= 14)
                emit(33 + v);
              else if (v <= 21)
                emit(58 + v - 15);
              else if (v <= 26)
                emit(91 + v - 22);
              else if (v == 27)
                fnc1();
              else if (v == 30) {
                if (upper) return fail("two upper shifts");
                upper = true;
              } else
                return fail("Shift 2 value " + std::to_string(v));
              shift = 0;
              break;
            case 3:
              if (!text)
                emit(96 + v);
              else if (v == 0)
                emit('`');
              else if (v <= 26)
                emit('A' + v - 1);
              else
                emit(123 + v - 27);
              shift = 0;
              break;
          }
        }
        break;
      }
      case Mode::kEdifact: {
        // Two codewords or fewer left: the segment has ended with the symbol.
        if (n - pos <= 2) {
          mode = Mode::kAscii;
          break;
        }
        const std::uint32_t bits = cw[pos] << 16 | cw[pos + 1] << 8 | cw[pos + 2];
        std::size_t used = 3;
        for (int k = 0; k < 4; ++k) {
          const int v = static_cast<int>(bits >> (18 - 6 * k) & 63);
          if (v == 31) {
            // Unlatch: the rest of its codeword is dropped.
            used = static_cast<std::size_t>((6 * (k + 1) + 7) / 8);
            mode = Mode::kAscii;
            break;
          }
          emit(v >= 32 ? v : v + 64);
        }
        pos += used;
        break;
      }
      case Mode::kBase256: {
        // Annex B.2 (255-state un-randomising) by the codeword's 1-based position.
        const auto unrandomise = [&](std::size_t at) {
          int v = static_cast<int>(cw[at]) - static_cast<int>((149 * (at + 1)) % 255) - 1;
          return v < 0 ? v + 256 : v;
        };
        const int d1 = unrandomise(pos++);
        std::size_t count = 0;
        if (d1 == 0) {
          count = n - pos;
        } else if (d1 <= 249) {
          count = static_cast<std::size_t>(d1);
        } else {
          if (pos >= n) return fail("Base 256 length field cut");
          count = static_cast<std::size_t>(250 * (d1 - 249) + unrandomise(pos++));
        }
        if (count > n - pos) return fail("Base 256 segment longer than the symbol");
        for (std::size_t k = 0; k < count; ++k) r.bytes.push_back(static_cast<std::uint8_t>(unrandomise(pos++)));
        mode = Mode::kAscii;
        break;
      }
    }
  }
  if (upper) return fail("upper shift at the end");
  r.ok = true;
  return r;
}

}  // namespace dm_reader
