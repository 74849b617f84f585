#include "merge/data/data_file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/strings.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

namespace {

DataFileIo gDefaultDataFileIo;
DataFileIo* gDataFileIo = &gDefaultDataFileIo;

}  // namespace

std::FILE* DataFileIo::Open(const std::string& path, const char* mode) {
  // A data file is read only when it is a regular file: a device or a pipe would never end or
  // never come, a folder has no bytes.
  const std::string_view m(mode);
  if (m == "r" || m == "rb") return os::OpenRegularFileToRead(path.c_str());
  return std::fopen(path.c_str(), mode);
}

std::size_t DataFileIo::Read(std::FILE* stream, void* bytes, std::size_t size, bool* failed) {
  const std::size_t got = std::fread(bytes, 1, size, stream);
  if (got < size && std::ferror(stream)) *failed = true;
  return got;
}

std::size_t DataFileIo::Write(std::FILE* stream, const void* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, stream);
}

bool DataFileIo::Close(std::FILE* stream) { return std::fclose(stream) == 0; }

bool DataFileIo::Rename(const std::string& from, const std::string& to) { return os::MoveFile(from, to); }

bool DataFileIo::Remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

DataFileIo& DataFiles() { return *gDataFileIo; }

void SetDataFileIo(DataFileIo* io) { gDataFileIo = io ? io : &gDefaultDataFileIo; }

namespace {

// The first bytes of the stream (at most kTextFormSampleBytes), taken from it.
std::string ReadFormSample(std::FILE* stream) {
  std::string sample(kTextFormSampleBytes, '\0');
  sample.resize(std::fread(sample.data(), 1, sample.size(), stream));
  return sample;
}

// UTF-16 to UTF-8 a block at a time: a unit cut by the block's end and a high surrogate waiting
// for its low one are carried over. A unit that is no character (a surrogate without its partner,
// a lone byte at the end) becomes the byte FF, which no UTF-8 text holds: the readers take it as a
// byte the file cannot decode (U+FFFD in a frame, no symbol for its copy, the record named), never
// as a U+FFFD the file itself holds.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
  void Feed(const unsigned char* bytes, std::size_t count, std::string* out) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!haveByte_) {
        byte_ = bytes[i];
        haveByte_ = true;
        continue;
      }
      haveByte_ = false;
      Unit(static_cast<char16_t>(bigEndian_ ? (byte_ << 8) | bytes[i] : (bytes[i] << 8) | byte_), out);
    }
  }
  // The end of the text: what is left over is a broken character.
  void Finish(std::string* out) {
    if (high_) out->push_back(kNoCharacter);
    if (haveByte_) out->push_back(kNoCharacter);
    high_ = 0;
    haveByte_ = false;
  }

 private:
  void Unit(char16_t u, std::string* out) {
    if (u >= 0xDC00 && u <= 0xDFFF && high_) {
      AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(high_) - 0xD800) << 10) + (u - 0xDC00u));
      high_ = 0;
      return;
    }
    if (high_) out->push_back(kNoCharacter);
    high_ = 0;
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_ = u;
      return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) out->push_back(kNoCharacter);
    else AppendUtf8(out, u);
  }
  static constexpr char kNoCharacter = '\xFF';


  bool bigEndian_;
  bool haveByte_ = false;
  unsigned char byte_ = 0;
  char16_t high_ = 0;
};

// The UTF-16 text of source (from its position: after its mark) as UTF-8 with the UTF-8 mark, in a temporary file
// that goes when it is closed; source is closed. Null when a read or write fails.
std::FILE* ConvertedUtf16(std::FILE* source, bool bigEndian) {
  std::FILE* converted = std::tmpfile();
  bool ok = converted != nullptr && WriteDataFile(converted, "\xEF\xBB\xBF");
  Utf16Decoder decoder(bigEndian);
  std::vector<unsigned char> block(64 * 1024);
  std::string out;
  while (ok) {
    bool failed = false;
    const std::size_t got = DataFiles().Read(source, block.data(), block.size(), &failed);
    if (failed) ok = false;
    out.clear();
    decoder.Feed(block.data(), got, &out);
    if (got == 0) decoder.Finish(&out);
    ok = ok && WriteDataFile(converted, out);
    if (got == 0) break;
  }
  DataFiles().Close(source);
  if (ok && std::fflush(converted) == 0 && std::fseek(converted, 0, SEEK_SET) == 0) return converted;
  if (converted) std::fclose(converted);
  return nullptr;
}

// Whether sample holds a line end written as a UTF-16 unit at an even offset: CR or LF, 0D 00 or
// 0A 00 little-endian, 00 0D or 00 0A big-endian (a CR LF is two such units).
bool HasUtf16LineEnd(std::string_view sample, bool bigEndian) {
  for (std::size_t at = 0; at + 1 < sample.size(); at += 2) {
    const char unit = bigEndian ? sample[at + 1] : sample[at];
    const char zero = bigEndian ? sample[at] : sample[at + 1];
    if (zero == '\0' && (unit == '\r' || unit == '\n')) return true;
  }
  return false;
}

// Whether sample (a file's first bytes) reads as UTF-16 without a surrogate out of its pair; a
// sample that fills kTextFormSampleBytes may end in the middle of a pair or a unit.
bool IsWellFormedUtf16(std::string_view sample, bool bigEndian) {
  const auto* b = reinterpret_cast<const unsigned char*>(sample.data());
  const std::size_t units = sample.size() / 2;
  const bool cut = sample.size() >= kTextFormSampleBytes;
  bool high = false;
  for (std::size_t i = 0; i < units; ++i) {
    const unsigned u = bigEndian ? (b[2 * i] << 8) | b[2 * i + 1] : (b[2 * i + 1] << 8) | b[2 * i];
    const bool isHigh = u >= 0xD800 && u <= 0xDBFF, isLow = u >= 0xDC00 && u <= 0xDFFF;
    if (isLow != high) return false;
    high = isHigh;
  }
  return (!high && sample.size() % 2 == 0) || cut;
}

bool IsReadMode(std::string_view mode) { return mode == "r" || mode == "rb"; }

}  // namespace

TextFileForm TextFileFormOfStart(std::string_view sample, std::size_t* markBytes) {
  *markBytes = 0;
  const auto* b = reinterpret_cast<const unsigned char*>(sample.data());
  const std::size_t pairs = std::min(sample.size(), kTextFormSampleBytes) / 2;
  if (pairs == 0) return TextFileForm::kBytes;
  if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)) {
    *markBytes = 2;
    return b[0] == 0xFF ? TextFileForm::kUtf16LittleEndian : TextFileForm::kUtf16BigEndian;
  }
  // Without a mark: a line end written as UTF-16 units in a well-formed UTF-16 reading, whatever
  // the text around it (a byte file holds no such NULs) ...
  if (HasUtf16LineEnd(sample, false) && IsWellFormedUtf16(sample, false)) return TextFileForm::kUtf16LittleEndian;
  if (HasUtf16LineEnd(sample, true) && IsWellFormedUtf16(sample, true)) return TextFileForm::kUtf16BigEndian;
  // ... or ASCII text in UTF-16, every other byte a NUL.
  std::size_t nulSecond = 0, nulFirst = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const unsigned first = b[2 * i], second = b[2 * i + 1];
    if (second == 0 && first != 0 && first < 0x80) ++nulSecond;
    if (first == 0 && second != 0 && second < 0x80) ++nulFirst;
  }
  if (nulSecond * 2 >= pairs && nulSecond > nulFirst) return TextFileForm::kUtf16LittleEndian;
  if (nulFirst * 2 >= pairs && nulFirst > nulSecond) return TextFileForm::kUtf16BigEndian;
  return TextFileForm::kBytes;
}

TextFileForm TextFileFormOf(std::string_view path) {
  if (!IsUsableDataPath(path) || path.find('\0') != std::string_view::npos) return TextFileForm::kBytes;
  std::FILE* stream = DataFiles().Open(std::string(path), "rb");
  if (!stream) return TextFileForm::kBytes;
  const std::string sample = ReadFormSample(stream);
  DataFiles().Close(stream);
  std::size_t markBytes = 0;
  return TextFileFormOfStart(sample, &markBytes);
}

bool IsUsableDataPath(std::string_view path) {
  std::u16string wide;
  return !path.empty() && os::MultiByteToUtf16(os::kCodePageUtf8, path, &wide) && wide.size() <= kDataPathMaxUnits;
}

std::FILE* OpenFileUtf8Path(std::string_view path, std::string_view mode) {
  if (!IsUsableDataPath(path) || mode.empty() || mode.size() > kFileModeMaxChars) return nullptr;
  if (mode.find('\0') != std::string_view::npos || path.find('\0') != std::string_view::npos) return nullptr;
  std::FILE* stream = DataFiles().Open(std::string(path), std::string(mode).c_str());
  if (!stream || !IsReadMode(mode)) return stream;
  std::size_t markBytes = 0;
  const TextFileForm form = TextFileFormOfStart(ReadFormSample(stream), &markBytes);
  // The file is read from its first byte, or a UTF-16 one's after its mark (a read error shows again
  // at the reader's first read).
  std::clearerr(stream);
  const bool back = std::fseek(stream, static_cast<long>(markBytes), SEEK_SET) == 0;
  if (form == TextFileForm::kBytes) return stream;
  if (!back) {
    DataFiles().Close(stream);
    return nullptr;
  }
  return ConvertedUtf16(stream, form == TextFileForm::kUtf16BigEndian);
}

int RenameFileUtf8Path(std::string_view oldPath, std::string_view newPath) {
  // A path that cannot be converted is a failure, never a silent success.
  if (!IsUsableDataPath(oldPath) || !IsUsableDataPath(newPath)) return 1;
  if (oldPath.find('\0') != std::string_view::npos || newPath.find('\0') != std::string_view::npos) return 1;
  return DataFiles().Rename(std::string(oldPath), std::string(newPath)) ? 0 : 1;
}

int RemoveFileUtf8Path(std::string_view path) {
  if (!IsUsableDataPath(path) || path.find('\0') != std::string_view::npos) return 1;
  return DataFiles().Remove(std::string(path)) ? 0 : 1;
}

bool WriteDataFile(std::FILE* stream, std::string_view bytes) {
  if (!stream) return false;
  return bytes.empty() || DataFiles().Write(stream, bytes.data(), bytes.size()) == bytes.size();
}

bool CloseDataFile(std::FILE* stream) { return stream && DataFiles().Close(stream); }
