#include "plugin/text_encoding.h"

#include <cstring>
#include <string>
#include <string_view>

#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/character_encoding.h"

namespace {

std::string_view CText(std::span<const char> buffer) {
  return {buffer.data(), buffer.empty() ? 0 : strnlen(buffer.data(), buffer.size() - 1)};
}

void Terminate(std::span<char> buffer, std::size_t at) {
  if (!buffer.empty()) buffer[at < buffer.size() ? at : buffer.size() - 1] = '\0';
}

}  // namespace

char* ConvertTextEncoding(std::span<char> buffer, bool skipIfUtf8, std::int32_t sourceEncoding) {
  if (buffer.empty()) return buffer.data();
  const std::string text(CText(buffer));
  if (skipIfUtf8 && IsValidUtf8(text, 1) == 1) return buffer.data();
  const auto* encoding = HostSuite<AICharacterEncodingSuite>();
  const std::size_t capacity = buffer.size() - 1;  // room for the end zero
  std::size_t written = 0;
  AIErr e = encoding ? encoding->ConvertBuffer(text.data(), text.size(), sourceEncoding, buffer.data(), capacity,
                                               kEncodingUtf8, &written)
                     : kCantHappenErr;
  if (e == kNoErr) {
    Terminate(buffer, written);
    ReplaceBackslashWithYen(buffer);
    ReplaceOverlineWithTilde(buffer);
    return buffer.data();
  }
  if (e == kEncodingBufferTooShortErr) {
    // Convert into room enough, make the same fix-ups as a text that fits, then keep what fits,
    // cut before a split character, so that a long text shows the yen sign as a short one does.
    std::string whole(text.size() * 4 + 4, '\0');
    if (encoding->ConvertBuffer(text.data(), text.size(), sourceEncoding, whole.data(), whole.size(), kEncodingUtf8,
                                &written) == kNoErr) {
      whole.resize(written);
      CopyUtf8Bounded(buffer, ReplaceAll(ReplaceAll(whole, "\\", "\xC2\xA5"), "\xE2\x80\xBE", "~"));
      return buffer.data();
    }
  }
  buffer[0] = '\0';
  return buffer.data();
}

char* ConvertIfEncodable(std::span<char> buffer, bool refuseYen, std::int32_t targetEncoding) {
  if (buffer.empty()) return nullptr;
  const std::string text(CText(buffer));
  if (text.find('\\') != std::string::npos) return nullptr;
  if (refuseYen && text.find("\xC2\xA5") != std::string::npos) return nullptr;
  const auto* encoding = HostSuite<AICharacterEncodingSuite>();
  if (!encoding) return nullptr;
  std::string converted(text.size(), '\0');
  std::size_t written = 0;
  if (encoding->ConvertBuffer(text.data(), text.size(), kEncodingUtf8, converted.data(), converted.size(),
                              targetEncoding, &written) != kNoErr)
    return nullptr;
  converted.resize(written);
  if (targetEncoding == 17) {
    // Accepted only when it reads back, as Shift_JIS, to exactly the given text.
    std::string back(6 * text.size() + 6, '\0');
    std::size_t backBytes = 0;
    if (encoding->ConvertBuffer(converted.data(), converted.size(), kEncodingShiftJis, back.data(), back.size(),
                                kEncodingUtf8, &backBytes) != kNoErr ||
        std::string_view(back.data(), backBytes) != text)
      return nullptr;
  }
  // The conversion is limited to the text's byte length, so it fits where the text was.
  std::memcpy(buffer.data(), converted.data(), converted.size());
  buffer[converted.size()] = '\0';
  return buffer.data();
}

AIErr ConvertTextInPlace(std::span<char> buffer) {
  if (buffer.empty()) return kBadParameterErr;
  const std::string text(CText(buffer));
  const auto* encoding = HostSuite<AICharacterEncodingSuite>();
  std::string converted(text.size(), '\0');
  std::size_t written = 0;
  const AIErr e = encoding ? encoding->ConvertBuffer(text.data(), text.size(), kEncodingUtf8, converted.data(),
                                                     converted.size(), kEncodingShiftJis, &written)
                           : kCantHappenErr;
  if (e != kNoErr) {
    buffer[0] = '\0';
    return e;
  }
  std::memcpy(buffer.data(), converted.data(), written);
  buffer[written] = '\0';
  return kNoErr;
}
