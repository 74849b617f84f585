// The data-file reader over large exports: SeekRecord to the last record and the tokenizer's
// counting mode, in bytes per second, over a generated 50 MB TSV and a 50 MB quoted CSV; and the
// encoding decision of a file of 8 MB (its first 4 MB read, decoded both ways when they are not
// UTF-8 throughout).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "bench/started_module.h"
#include "plugin/globals.h"

namespace {

constexpr std::size_t kDataBenchBytes = 50u << 20;

struct DataBenchGeneratedFile {
  std::string path;
  std::int64_t size = 0;
  std::int64_t records = 0;
};

// A file of about 50 MB made once per process: rows of eight fields, Japanese text included.
const DataBenchGeneratedFile& DataBenchFile(bool quotedCsv) {
  static DataBenchGeneratedFile files[2];
  DataBenchGeneratedFile& file = files[quotedCsv ? 1 : 0];
  if (!file.path.empty()) return file;
  file.path = (std::filesystem::temp_directory_path() /
               ("qavi-bench-" + std::to_string(getpid()) + (quotedCsv ? ".csv" : ".tsv")))
                  .string();
  std::FILE* f = std::fopen(file.path.c_str(), "wb");
  std::string row;
  while (file.size < static_cast<std::int64_t>(kDataBenchBytes)) {
    const std::string n = std::to_string(file.records);
    row = quotedCsv ? "\"" + n + "\",\"商品名, 特選 \"\"" + n + "\"\"\",\"4901234567894\",\"1,280\",\"東京都千代田区\","
                          "\"img/" + n + ".png\",\"備考\",\"x\"\r\n"
                    : n + "\t商品名 " + n + "\t4901234567894\t1280\t東京都千代田区\timg/" + n + ".png\t備考\tx\n";
    std::fwrite(row.data(), 1, row.size(), f);
    file.size += static_cast<std::int64_t>(row.size());
    ++file.records;
  }
  std::fclose(f);
  return file;
}

void BM_SeekLastRecord(benchmark::State& state) {
  const DataBenchGeneratedFile& file = DataBenchFile(state.range(0) != 0);
  std::FILE* f = OpenFileUtf8Path(file.path, "rb");
  for (auto _ : state) {
    fseeko(f, 0, SEEK_SET);
    std::int64_t at = 0;
    if (SeekRecord(f, file.records, &at) != 0) state.SkipWithError("no last record");
    benchmark::DoNotOptimize(at);
  }
  CloseDataFile(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
  state.SetLabel(state.range(0) ? "quoted CSV" : "TSV");
}
BENCHMARK(BM_SeekLastRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CountLineEnds(benchmark::State& state) {
  const DataBenchGeneratedFile& file = DataBenchFile(state.range(0) != 0);
  std::FILE* f = OpenFileUtf8Path(file.path, "rb");
  for (auto _ : state) {
    fseeko(f, 0, SEEK_SET);
    RecordTokenizer reader(f);
    std::int64_t count = 0;
    bool atEnd = false;
    reader.CountLineEnds(state.range(0) ? FieldSeparator::kComma : FieldSeparator::kTab, &count, &atEnd);
    if (count != file.records) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
  CloseDataFile(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
  state.SetLabel(state.range(0) ? "quoted CSV" : "TSV");
}
BENCHMARK(BM_CountLineEnds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Whole records, every field kept and unquoted, as a run reads them.
void BM_ReadWholeRecords(benchmark::State& state) {
  const bool csv = state.range(0) != 0;
  const DataBenchGeneratedFile& file = DataBenchFile(csv);
  std::FILE* f = OpenFileUtf8Path(file.path, "rb");
  const FieldLimits limits{.cap = 132095, .cutTo = 132095, .trimEncoding = 1, .unquote = true};
  std::vector<RecordField> fields;
  for (auto _ : state) {
    fseeko(f, 0, SEEK_SET);
    RecordTokenizer reader(f);
    bool endOfData = false;
    std::int64_t records = 0;
    while (reader.Offset() < file.size &&
           reader.ReadRecord(csv ? FieldSeparator::kComma : FieldSeparator::kTab, limits, nullptr, 32767, &fields,
                             &endOfData) == 0)
      ++records;
    if (records != file.records) state.SkipWithError("wrong record count");
  }
  CloseDataFile(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
  state.SetLabel(csv ? "quoted CSV" : "TSV");
}
BENCHMARK(BM_ReadWholeRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// DetectTextEncoding over 8 MB of Japanese records, the whole file read record by record: UTF-8
// (UTF-8 throughout, no Shift_JIS), UTF-8 with one Latin-1 byte in its first record (a record in
// another encoding than the rest: told once, answered UTF-8, the answer kept), and CP932 (its
// Shift_JIS reading mapped by the host a segment at a time).
void BM_DetectTextEncoding(benchmark::State& state) {
  static bench_support::StartedModule module;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qavi-bench-enc-" + std::to_string(getpid()) + ".txt")).string();
  const char* kinds[] = {"UTF-8", "UTF-8 with one Latin-1 byte", "CP932"};
  {
    std::string text = state.range(0) == 1 ? "Fran\xE7ois\t1\n" : "";
    const std::string utf8Row = "山田 太郎\t4901234567894\t東京都千代田区\tｽｽﾞｷ ﾊﾅｺ\n";
    const std::string cp932Row = "\x8E\x52\x93\x63 \x91\xBE\x98\x59\t4901234567894\t\xBD\xBD\xDE\xB7\n";
    const std::string& row = state.range(0) == 2 ? cp932Row : utf8Row;
    while (text.size() < (8u << 20)) text += row;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  std::int32_t encoding = 0, bom = 0;
  if (state.range(0) == 1) module.App().user.Queue({host::Answer::Kind::kYes, ""});
  for (auto _ : state) {
    if (DetectTextEncoding(path, 0, &encoding, &bom) == kDataReadErr) state.SkipWithError("not read");
    benchmark::DoNotOptimize(encoding);
  }
  if (encoding != (state.range(0) == 2 ? 256 : 1)) state.SkipWithError("wrong encoding");
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_DetectTextEncoding)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The generated files go when the benchmarks are done.
struct DataBenchCleanup {
  ~DataBenchCleanup() {
    for (bool csv : {false, true}) {
      std::error_code ec;
      std::filesystem::remove(std::filesystem::temp_directory_path() /
                                  ("qavi-bench-" + std::to_string(getpid()) + (csv ? ".csv" : ".tsv")),
                              ec);
    }
  }
} gDataBenchCleanup;

}  // namespace
