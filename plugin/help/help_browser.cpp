#include "plugin/help/help_browser.h"

#include <array>

#include "platform/win/services.h"

namespace {

// Registry limits: a key name has at most 255 characters; the command is read into 1,024 bytes
// (512 UTF-16 units with the end zero); the program is kept in 512 bytes with the end zero.
constexpr std::size_t kMaxProgIdUnits = 255;
constexpr std::size_t kMaxCommandUnits = 511;
constexpr std::size_t kMaxProgramBytes = 511;

// The browsers tried after the default one, in order.
constexpr std::array<std::u16string_view, 4> kFallbackBrowsers = {
    u"MicrosoftEdge.exe",
    u"iexplore.exe",
    u"firefox.exe",
    u"chrome.exe",
};
static_assert(kFallbackBrowsers.size() == 4);

bool HasControlCharacter(std::u16string_view text) {
  for (char16_t c : text)
    if (c < u' ' || c == 0x7F) return true;
  return false;
}

// A ProgId names one key under the classes root: no separator that would reach another key.
bool IsPlainKeyName(std::u16string_view name) {
  return !name.empty() && name.size() <= kMaxProgIdUnits && name.find(u'\\') == std::u16string_view::npos &&
         !HasControlCharacter(name);
}

}  // namespace

std::optional<std::string> ProgramOfOpenCommand(std::string_view command) {
  std::size_t i = 0;
  while (i < command.size() && static_cast<unsigned char>(command[i]) < '!') ++i;
  command.remove_prefix(i);
  std::string_view program;
  if (!command.empty() && command.front() == '"') {
    const std::size_t close = command.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    program = command.substr(1, close - 1);
  } else {
    program = command.substr(0, command.find(' '));
  }
  if (program.empty()) return std::nullopt;
  for (char c : program)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return std::nullopt;
  return std::string(program);
}

std::int32_t GetDefaultBrowserPath(std::u16string* path) {
  path->clear();
  os::RegistryType type{};
  std::u16string progId;
  if (!os::ReadRegistryValue(kUrlChoiceKey, kUrlChoiceValue, &type, &progId)) return -1;
  if (type != os::RegistryType::kString && type != os::RegistryType::kExpandString) return -1;
  if (!IsPlainKeyName(progId)) return -1;

  std::string progIdUtf8;
  if (!os::Utf16ToMultiByte(os::kCodePageUtf8, progId, &progIdUtf8)) return -1;
  std::string commandKey(kClassesRootKey);
  commandKey.append(progIdUtf8).append(kOpenCommandSubkey);
  std::u16string command;
  if (!os::ReadRegistryValue(commandKey, "", &type, &command)) return -1;
  if (type != os::RegistryType::kString || command.size() > kMaxCommandUnits) return -1;

  std::string commandUtf8;
  if (!os::Utf16ToMultiByte(os::kCodePageUtf8, command, &commandUtf8)) return -1;
  const std::optional<std::string> program = ProgramOfOpenCommand(commandUtf8);
  if (!program || program->size() > kMaxProgramBytes) return -1;
  if (!os::MultiByteToUtf16(os::kCodePageUtf8, *program, path)) return -1;
  return 0;
}

bool OpenFileInBrowser(std::string_view path) {
  std::u16string file;
  if (!os::MultiByteToUtf16(os::kCodePageUtf8, path, &file) || file.empty()) return false;
  // The path is one parameter in double quotes, so that blanks in it do not split it. A path that
  // itself holds a quote or a control character cannot be quoted: only its own association opens it.
  if (file.find(u'"') == std::u16string::npos && !HasControlCharacter(file)) {
    const std::u16string quoted = u"\"" + file + u"\"";
    std::u16string browser;
    if (GetDefaultBrowserPath(&browser) == 0 && os::ShellExecute(u"open", browser, quoted) >= kShellStarted)
      return true;
    for (std::u16string_view fallback : kFallbackBrowsers)
      if (os::ShellExecute(u"open", fallback, quoted) >= kShellStarted) return true;
  }
  return os::ShellExecute(u"open", file, u"") >= kShellStarted;
}

std::string FileUrlOfPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  if (path.empty() || path.front() != '/') url.push_back('/');
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (plain) {
      url.push_back(ch);
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0x0F]);
    }
  }
  return url;
}
