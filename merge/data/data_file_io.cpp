#include "merge/data/data_file_io.h"

#include <cstdio>
#include <string>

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

bool IsUsableDataPath(std::string_view path) {
  std::u16string wide;
  return !path.empty() && os::MultiByteToUtf16(os::kCodePageUtf8, path, &wide) && wide.size() <= kDataPathMaxUnits;
}

std::FILE* OpenFileUtf8Path(std::string_view path, std::string_view mode) {
  if (!IsUsableDataPath(path) || mode.empty() || mode.size() > kFileModeMaxChars) return nullptr;
  if (mode.find('\0') != std::string_view::npos || path.find('\0') != std::string_view::npos) return nullptr;
  return DataFiles().Open(std::string(path), std::string(mode).c_str());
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
