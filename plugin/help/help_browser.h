// Opening a help page in the user's web browser: the default browser from the registry, then the
// usual browsers, then the file's own association.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the default browser is registered.
inline constexpr std::string_view kUrlChoiceKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\UserChoice";
inline constexpr std::string_view kUrlChoiceValue = "ProgId";
inline constexpr std::string_view kClassesRootKey = "HKEY_CLASSES_ROOT\\";
inline constexpr std::string_view kOpenCommandSubkey = "\\shell\\open\\command";

// The program of a shell open command (UTF-8): characters below '!' at the start are skipped;
// then the text inside the leading double quotes, or without them the text up to the first blank.
// None for an empty program, a quote that is not closed, or a control character in the program.
std::optional<std::string> ProgramOfOpenCommand(std::string_view command);

// The default web browser's program: the https association's "ProgId" under the current user (a
// string or expandable string), its class's open command (a string value of at most 1,024 bytes),
// the program of that command (at most 511 bytes in UTF-8). 0 and the path, or -1 on any failure.
std::int32_t GetDefaultBrowserPath(std::u16string* path);

// The shell-execution result from which a program counts as started.
inline constexpr std::intptr_t kShellStarted = 32;

// Opens the file (full path, UTF-8) with the first program that starts, each given the verb "open"
// and the path, in double quotes, as its one parameter: the default browser, "MicrosoftEdge.exe",
// "iexplore.exe", "firefox.exe", "chrome.exe"; finally the file itself is opened with "open".
// Returns whether something started (the last step's failure is not reported to the user).
bool OpenFileInBrowser(std::string_view path);

// The file URL of an absolute path (UTF-8): "file://" and the path with every byte other than
// letters, digits, "-._~/:" written as %XX.
std::string FileUrlOfPath(std::string_view path);
