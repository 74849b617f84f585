#include "merge/data/data_file_io.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/strings.h"
#include "platform/win/services.h"

namespace {

DataFileIo gDefaultDataFileIo;
DataFileIo* gDataFileIo = &gDefaultDataFileIo;

}  // namespace

std::FILE* DataFileIo::Open(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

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

// The mark of a UTF-16 text at the start of bytes.
TextFileForm FormOfMark(const unsigned char* bytes, std::size_t count) {
  if (count < 2) return TextFileForm::kBytes;
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) return TextFileForm::kUtf16LittleEndian;
  if (bytes[0] == 0xFE && bytes[1] == 0xFF) return TextFileForm::kUtf16BigEndian;
  return TextFileForm::kBytes;
}

// UTF-16 to UTF-8 a block at a time: a unit cut by the block's end and a high surrogate waiting
// for its low one are carried over; a surrogate without its partner becomes U+FFFD.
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
    if (high_) AppendUtf8(out, 0xFFFD);
    if (haveByte_) AppendUtf8(out, 0xFFFD);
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
    if (high_) AppendUtf8(out, 0xFFFD);
    high_ = 0;
    if (u >= 0xD800 && u <= 0xDBFF) {
      high_ = u;
      return;
    }
    AppendUtf8(out, u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u);
  }


  bool bigEndian_;
  bool haveByte_ = false;
  unsigned char byte_ = 0;
  char16_t high_ = 0;
};

// The UTF-16 text of source (after its mark) as UTF-8 with the UTF-8 mark, in a temporary file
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

bool IsReadMode(std::string_view mode) { return mode == "r" || mode == "rb"; }

}  // namespace

TextFileForm TextFileFormOf(std::string_view path) {
  if (!IsUsableDataPath(path) || path.find('\0') != std::string_view::npos) return TextFileForm::kBytes;
  std::FILE* stream = DataFiles().Open(std::string(path), "rb");
  if (!stream) return TextFileForm::kBytes;
  unsigned char mark[2] = {};
  const std::size_t got = std::fread(mark, 1, 2, stream);
  DataFiles().Close(stream);
  return FormOfMark(mark, got);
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
  unsigned char mark[2] = {};
  const TextFileForm form = FormOfMark(mark, std::fread(mark, 1, sizeof mark, stream));
  if (form != TextFileForm::kBytes) return ConvertedUtf16(stream, form == TextFileForm::kUtf16BigEndian);
  // Any other file is read from its first byte (a read error shows again at the reader's first read).
  std::clearerr(stream);
  std::fseek(stream, 0, SEEK_SET);
  return stream;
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
