// Files of the data merge opened by UTF-8 path: data files, generated sequence files and the
// files they are renamed to. The preset store keeps its own file operations.
//
// Paths are limited to 300 UTF-16 code units, as the data-file fields of the work record hold them;
// a longer path, or one that is not UTF-8, is refused. Every byte read or written and every open,
// close and rename goes through the `DataFileIo` in use, so that tests can make one of them fail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

inline constexpr std::size_t kDataPathMaxUnits = 300;  // UTF-16 code units of a path
inline constexpr std::size_t kFileModeMaxChars = 63;   // "rb", "wb+" and the like

class DataFileIo {
 public:
  virtual ~DataFileIo() = default;
  // Opens path (already checked) with the C mode; null on failure. To be read ("r", "rb") only a
  // regular file opens: a folder, a device or a pipe is refused at once.
  virtual std::FILE* Open(const std::string& path, const char* mode);
  // Reads up to size bytes; the count read. *failed is set on a read error (not at the end of the
  // file).
  virtual std::size_t Read(std::FILE* stream, void* bytes, std::size_t size, bool* failed);
  // Writes size bytes; the count written.
  virtual std::size_t Write(std::FILE* stream, const void* bytes, std::size_t size);
  // Closes the stream; false when buffered bytes could not be written.
  virtual bool Close(std::FILE* stream);
  // Moves from to to (both checked); false when from is missing, to exists or the move fails.
  virtual bool Rename(const std::string& from, const std::string& to);
  // Deletes the file at path (a link itself, never what it points to); false when it cannot.
  virtual bool Remove(const std::string& path);
};

// The implementation in use (the standard library's by default).
DataFileIo& DataFiles();
// Installs io (null: the default again). For tests.
void SetDataFileIo(DataFileIo* io);

// True when path is UTF-8 of 1 to kDataPathMaxUnits UTF-16 code units.
bool IsUsableDataPath(std::string_view path);

// How a text file is written: bytes (UTF-8 or Shift_JIS), or UTF-16 as a spreadsheet's "Unicode
// text" export writes it, told by its byte-order mark FF FE (little-endian) or FE FF (big-endian),
// or, without a mark, by its first bytes: a line end (CR or LF) as a UTF-16 unit at an even offset
// (0D 00 or 0A 00 little-endian, 00 0D or 00 0A big-endian) in bytes that read as UTF-16 without a
// surrogate out of its pair, whatever else they hold; or at least half of their pairs a NUL beside
// an ASCII character, on the same side more often than on the other (NUL second: little-endian).
// The values are those the work record's dataFileBom takes for such a file.
enum class TextFileForm : std::int32_t { kBytes = 0, kUtf16LittleEndian = 2, kUtf16BigEndian = 3 };
// The form of the file at path by its first bytes; kBytes when it cannot be read.
TextFileForm TextFileFormOf(std::string_view path);
// The bytes at the start of a file that TextFileFormOf looks at.
inline constexpr std::size_t kTextFormSampleBytes = 4096;
// The form of a file that starts with sample (at most kTextFormSampleBytes of its first bytes);
// *markBytes is 2 when a byte-order mark told it, else 0.
TextFileForm TextFileFormOfStart(std::string_view sample, std::size_t* markBytes);

// Opens the file at the UTF-8 path with the C mode (at most 63 characters). Null when the path
// or the mode is refused or the file cannot be opened. A UTF-16 file (TextFileFormOf, with or
// without its mark) opened to be read ("r" or "rb") is read as the UTF-8 it holds: the stream is a
// temporary copy converted once, starting with the UTF-8 byte-order mark (a surrogate without its
// partner, or a byte left over at the end, reads as U+FFFD), so every reader of data files takes
// it as a UTF-8 file with a mark.
std::FILE* OpenFileUtf8Path(std::string_view path, std::string_view mode);

// Renames oldPath to newPath; 0 on success, non-zero on failure, also when a path is refused. An
// existing newPath is never replaced.
int RenameFileUtf8Path(std::string_view oldPath, std::string_view newPath);

// Deletes the file at the UTF-8 path (a link itself, not its target); 0 on success, non-zero on
// failure, also when the path is refused or no file is there.
int RemoveFileUtf8Path(std::string_view path);

// Writes bytes to stream in full; false otherwise. Closes a stream opened by OpenFileUtf8Path;
// false when its last bytes could not be written.
bool WriteDataFile(std::FILE* stream, std::string_view bytes);
bool CloseDataFile(std::FILE* stream);

// The owner of a stream opened by OpenFileUtf8Path: closes it with CloseDataFile when it goes.
struct DataFileCloser {
  void operator()(std::FILE* stream) const { CloseDataFile(stream); }
};
using DataFileHandle = std::unique_ptr<std::FILE, DataFileCloser>;
