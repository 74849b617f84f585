// The QR check the panel runs on every keystroke: ChooseQrVersion over the automatic part-count
// loop (1, 2, ... 16 parts until the data fit), with the allocations it makes per check. The
// panel's budget is 30 ms a check. Beside it zint encodes the same 2,900 bytes; zint's figure
// includes its whole symbol build (masking and all), so the ratio is watched, not read as parity.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "symbologies/matrix/qr/qr_version.h"
#include "tests/matrix/qr_family/qr_host_env.h"

// Heap allocations of the whole binary, read around one check. (GCC takes the malloc and free of
// these replacements for a mismatched pair.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::size_t gQrBenchHeapAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++gQrBenchHeapAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The check with an automatic part count; the parts made, 0 when no count fits.
int RunQrCheck(QrParams& p) {
  std::int32_t capacity = 0, length = 0;
  for (std::int16_t parts = 1; parts <= 16; ++parts) {
    p.partsCount = parts;
    if (ChooseQrVersion(p, &capacity, &length)) return parts;
  }
  return 0;
}

std::string BenchBytes(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + (i * 7) % 26));
  return s;
}

std::string BenchMixed(std::size_t n) {
  std::mt19937 rng(2026);
  std::string s;
  while (s.size() < n) {
    const int kind = static_cast<int>(rng() % 3);
    const std::size_t run = 1 + rng() % 16;
    for (std::size_t i = 0; i < run && s.size() < n; ++i)
      s.push_back(kind == 0 ? static_cast<char>('0' + rng() % 10)
                  : kind == 1 ? "ABCDEFXYZ $-./:"[rng() % 15]
                              : static_cast<char>('a' + rng() % 26));
  }
  return s;
}

void BM_QrCheck(benchmark::State& state, const std::string& data) {
  qr_test::QrHostEnv env;
  env.app().journal.SetKeeping(false);  // a row measures the module (started_module.h)
  env.SetRaw(data);
  auto p = std::make_unique<QrParams>();
  p->model = 1;
  p->level = 0;
  p->model1Version = p->model2Version = kQrVersionAutomatic;
  p->effectiveMode = 0;
  int parts = 0;
  std::size_t heap = 0;
  int hostBlocks = 0;
  for (auto _ : state) {
    const std::size_t heapBefore = gQrBenchHeapAllocations;
    const int blocksBefore = env.app().faults.Calls("block");
    parts = RunQrCheck(*p);
    heap = gQrBenchHeapAllocations - heapBefore;
    hostBlocks = env.app().faults.Calls("block") - blocksBefore;
    benchmark::DoNotOptimize(parts);
  }
  if (parts == 0) state.SkipWithError("the data fit no part count");
  state.counters["parts"] = parts;
  state.counters["version"] = p->chosenVersion;
  state.counters["host_blocks/check"] = hostBlocks;
  state.counters["heap_allocs/check"] = static_cast<double>(heap);
}

BENCHMARK_CAPTURE(BM_QrCheck, bytes_2900, BenchBytes(2900))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QrCheck, mixed_20000, BenchMixed(20000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QrCheck, digits_45000, std::string(45000, '7'))->Unit(benchmark::kMillisecond);

// The same 2,900 bytes: our check and zint's automatic-version symbol, timed side by side.
void BM_QrCheckBesideZint(benchmark::State& state) {
  const std::string data = BenchBytes(2900);
  qr_test::QrHostEnv env;
  env.app().journal.SetKeeping(false);  // a row measures the module (started_module.h)
  env.SetRaw(data);
  auto p = std::make_unique<QrParams>();
  p->model = 1;
  p->model1Version = p->model2Version = kQrVersionAutomatic;
  using Clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(RunQrCheck(*p));
    const auto t1 = Clock::now();
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 1;  // level L
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
    const auto t2 = Clock::now();
    if (result >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n;
  state.counters["zint_ms"] = theirs / n;
  state.counters["ours/zint"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_QrCheckBesideZint)->Unit(benchmark::kMillisecond);

}  // namespace
