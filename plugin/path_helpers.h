// Relative paths made full, and file copies between host paths.
#pragma once
#include <span>
#include <string_view>

// The full path of relative against the folder base (UTF-8, at most 299 characters) in out; on
// any failure out holds "~". The process's current folder is never changed.
void MakeFullPath(std::span<char> out, std::string_view relative, std::string_view base);
// Copies source over target (an existing target is overwritten). Non-zero on success; 0 when a
// path is empty or the copy fails.
int CopyFileBetweenPaths(std::string_view source, std::string_view target);
