// Code 128 and GS1-128: our data check (parse, preparation with the code-set choice, encoding) plus
// the drawing (counts, allocation, geometry on the linear frame) beside zint encoding and
// vector-buffering the same data, in the same binary, at 248 and 249 typed characters: text, a worst case
// for the choice's look-back ("aB<NUL>" repeated) and a GS1 string of many AIs. The ratio between
// the rows is what we watch, not the time.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/linear/code128/code128.h"

namespace {

std::string Fill(std::string_view piece, std::size_t length) {
  std::string s;
  while (s.size() + piece.size() <= length) s += piece;
  return s;
}

// Typed data and the bytes zint is given for the same content.
struct Data {
  std::string typed;
  std::string zint;
};

// 248 characters: with its CODE B the longest set-B string.
Data Text() {
  std::string s;
  for (int i = 0; s.size() < 248; ++i) s.push_back(static_cast<char>('A' + (i * 7) % 26 + (i % 3 == 0 ? 32 : 0)));
  return {s, s};
}

// 35 repetitions: 245 typed bytes, each mnemonic counting its 5 bytes.
Data LookBack() {
  const std::string typed = Fill("aB<NUL>", 249);
  std::string content;
  for (std::size_t i = 0; i < typed.size() / 7; ++i) content += std::string("aB\0", 3);
  return {typed, content};
}

// Many AIs: dates of predefined length, then short fields of no predefined length (an FNC1 before
// each following AI), as long as the prepared string stays within 249 codes.
Data ManyAis() {
  const std::string typed = Fill("(11)060721(17)060721", 160) + Fill("(10)1A(21)2B", 72);
  std::string zint = typed;
  for (char& c : zint) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return {typed, zint};
}

void RunOurs(benchmark::State& state, const Data& data, bool gs1) {
  Code128Params p;
  p.gs1 = gs1 ? 1 : 0;
  p.textStyle.fontSize = 5.6;
  p.data[0] = static_cast<std::uint8_t>(data.typed.size());
  std::copy(data.typed.begin(), data.typed.end(), p.data + 1);
  if (!CheckCode128(p).encoding.valid) {
    state.SkipWithError("data refused");
    return;
  }
  for (auto _ : state) {
    const Code128Check c = CheckCode128(p);
    BarcodeDrawing d;
    d.pathCount = Code128PathCount(p, c.encoding.values.size());
    d.textCount = 1;
    d.AllocPaths();
    d.AllocTextInfo(HeapTextInfoAllocator::Instance());
    AIRealMatrix placement{1, 0, 0, 1, 100, 500};
    BuildCode128Geometry(p, c.encoding.text, c.encoding.values, SymbolGeometryContext{}, d, placement);
    benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  }
}

// zint 2.11 takes at most 60 symbol characters per Code 128 symbol and 48 data characters per
// GS1-128 symbol, so longer data go through it as consecutive symbols: the same content encoded and
// buffered. GS1 data are split at AI boundaries.
std::vector<std::string> ZintParts(const std::string& s, bool gs1) {
  std::vector<std::string> parts;
  if (!gs1) {
    for (std::size_t at = 0; at < s.size(); at += 45) parts.push_back(s.substr(at, 45));
    return parts;
  }
  std::string part;
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t next = s.find('[', at + 1);
    if (next == std::string::npos) next = s.size();
    if (part.size() + (next - at) > 40) {
      parts.push_back(part);
      part.clear();
    }
    part += s.substr(at, next - at);
    at = next;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

void RunZint(benchmark::State& state, const Data& data, bool gs1) {
  const std::vector<std::string> parts = ZintParts(data.zint, gs1);
  for (auto _ : state)
    for (const std::string& part : parts)
      if (!ZintEncodeAndBuffer(state, gs1 ? BARCODE_GS1_128 : BARCODE_CODE128, part)) return;
}

void BM_Code128_Text248_Ours(benchmark::State& state) { RunOurs(state, Text(), false); }
void BM_Code128_Text248_Zint(benchmark::State& state) { RunZint(state, Text(), false); }
void BM_Code128_LookBack249_Ours(benchmark::State& state) { RunOurs(state, LookBack(), false); }
void BM_Code128_LookBack249_Zint(benchmark::State& state) { RunZint(state, LookBack(), false); }
void BM_Gs1_128_ManyAis249_Ours(benchmark::State& state) { RunOurs(state, ManyAis(), true); }
void BM_Gs1_128_ManyAis249_Zint(benchmark::State& state) { RunZint(state, ManyAis(), true); }

BENCHMARK(BM_Code128_Text248_Ours);
ZINT_ROWS(BM_Code128_Text248_Zint);
BENCHMARK(BM_Code128_LookBack249_Ours);
ZINT_ROWS(BM_Code128_LookBack249_Zint);
BENCHMARK(BM_Gs1_128_ManyAis249_Ours);
ZINT_ROWS(BM_Gs1_128_ManyAis249_Zint);

}  // namespace
