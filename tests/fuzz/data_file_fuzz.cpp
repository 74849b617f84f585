// libFuzzer target over the data-file reader: the input is a whole data file. Its form and encoding
// are decided, its separator taken from its first record, and its records counted, sought and read
// (single fields and whole records, with each separator and as lines) on the record tokenizer;
// every field then goes through the one conversion of the panels and the copies. It stops on any
// fault of memory or undefined behaviour, and on these broken promises: a record count that the
// record readers do not meet, a field conversion that is not well-formed UTF-8 or that holds a
// control character other than TAB and LF.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "merge/data/record_tokenizer.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/character_encoding.h"
#include "tests/fuzz/iconv_encoding.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

QaviGlobals* gQaviGlobals = nullptr;

// The few OS services the reader calls, as the stand-in host gives them.
namespace os {
bool IsKeyDown(Key) { return false; }
std::int64_t TellFile(std::FILE* stream) { return ftello(stream); }
bool SeekFile(std::FILE* stream, std::int64_t offset) { return fseeko(stream, offset, SEEK_SET) == 0; }
std::FILE* OpenRegularFileToRead(const char* path) { return std::fopen(path, "rb"); }  // the fuzzer's own file
bool MultiByteToUtf16(std::uint32_t, std::string_view bytes, std::u16string* out) {
  out->assign(bytes.begin(), bytes.end());  // the fuzzer's paths are ASCII
  return true;
}
bool MoveFile(std::string_view source, std::string_view target) {
  return std::rename(std::string(source).c_str(), std::string(target).c_str()) == 0;
}
}  // namespace os

namespace {

struct DataFuzzSetup {
  fuzz_support::IconvEncoding encoding;
  std::unique_ptr<QaviGlobals> globals = std::make_unique<QaviGlobals>();
  std::string folder;
  std::string path;
  DataFuzzSetup() {
    constexpr std::size_t slot = suite_detail::SlotOf(AICharacterEncodingSuite::kName, AICharacterEncodingSuite::kVersion);
    gSuiteSlots[slot] = &encoding;
    globals->fallbackEncoding = kAIShiftJISCharacterEncoding;
    gQaviGlobals = globals.get();
    char made[] = "/tmp/qavi-data-fuzz-XXXXXX";
    if (!mkdtemp(made)) std::abort();
    folder = made;
    path = folder + "/data.csv";
  }
  ~DataFuzzSetup() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The conversion's promise: text the host takes, without a control character but TAB and LF.
void CheckConverted(const std::string& text) {
  if (!IsWellFormedUtf8(text)) Broken("a field converted to text that is not well-formed UTF-8");
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') Broken("a control character in a field's text");
}

// Counts the records of the open file by record ends and reads them whole, field by field, with
// separator: the two must meet the same records. Every field's text goes through the conversion.
void ReadAllRecords(std::FILE* stream, std::int64_t dataStart, FieldSeparator separator, const DataFileFormat& format) {
  if (!os::SeekFile(stream, dataStart)) return;
  std::int64_t ends = 0;
  bool lastAtEnd = false;
  {
    RecordTokenizer counter(stream);
    if (counter.CountLineEnds(separator, &ends, &lastAtEnd) == kDataReadErr) return;
  }
  if (!os::SeekFile(stream, dataStart)) return;
  RecordTokenizer reader(stream, RecordTokenizer::kRecordBlockBytes);
  const FieldLimits limits{.cap = 300, .cutTo = 251, .trimEncoding = format.TrimEncoding(), .unquote = true};
  DataTextRule rule = DataTextRuleOf(format);
  std::int64_t records = 0;
  std::vector<RecordField> fields;
  for (bool endOfData = false; !endOfData && reader.Peek() >= 0;) {
    if (reader.ReadRecord(separator, limits, nullptr, 64, &fields, &endOfData) != kNoErr) return;
    ++records;
    for (const RecordField& f : fields) {
      rule.cut = f.textLength >= static_cast<std::int64_t>(limits.cap);
      CheckConverted(DataTextToUtf8(f.text, rule));
    }
  }
  // A record starts at the file's first byte and after every record end that bytes follow.
  const std::int64_t expected = reader.Offset() == dataStart ? 0 : ends + (lastAtEnd ? 0 : 1);
  if (records != expected) Broken("the record readers met another number of records than the count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DataFuzzSetup setup;
  QaviGlobals& g = *setup.globals;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The input as one field of either encoding.
  for (const std::int32_t encoding : {kEncodingUtf8, kEncodingShiftJis}) {
    DataTextRule rule;
    rule.fileEncoding = encoding;
    CheckConverted(DataTextToUtf8(input, rule));
    rule.cut = true;
    CheckConverted(DataTextToUtf8(input, rule));
  }

  // The input as a data file, as opening it in a panel decides its form, encoding and separator.
  const std::string& path = setup.path;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(size));
  std::snprintf(g.dataFilePath, sizeof g.dataFilePath, "%s", path.c_str());
  DetectTextEncoding(path, 0, &g.dataFileEncoding, &g.dataFileBom);
  if (g.dataFileEncoding != kEncodingUtf8 && g.dataFileEncoding != kEncodingShiftJis) Broken("no encoding decided");
  g.separatorInUse = 0;
  DetectSeparator(path, 0, &g.separatorInUse);
  if (g.separatorInUse != 1 && g.separatorInUse != 2) Broken("no separator decided");
  const DataFileFormat format = CurrentDataFileFormat();
  DataFileHandle file;
  if (OpenDataFileAtFirstRecord(g, &file) != kNoErr) return 0;
  const std::int64_t dataStart = os::TellFile(file.get());

  for (const FieldSeparator separator : {FieldSeparator::kTab, FieldSeparator::kComma, FieldSeparator::kNone})
    ReadAllRecords(file.get(), dataStart, separator, format);

  // Records 1 to 4 sought, and fields of them read as the panels and the names read them.
  for (std::int64_t n = 1; n <= 4; ++n) {
    if (!os::SeekFile(file.get(), dataStart)) return 0;
    std::int64_t at = 0;
    if (n >= 2 && SeekRecord(file.get(), n, &at) != kNoErr) break;
    for (const std::int32_t field : {-1, 1, 2, 3, 40}) {
      for (const bool fallback : {false, true}) {
        std::string text = "";
        std::int32_t number = field;
        if (ReadField(file.get(), &number, &text, fallback) == kNoErr) CheckConverted(text);
      }
    }
  }
  return 0;
}
