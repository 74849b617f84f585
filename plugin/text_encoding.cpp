#include "plugin/text_encoding.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

std::string Utf8OrShiftJis(std::string_view text) {
  if (IsWellFormedUtf8(text)) return std::string(text);
  std::vector<char> buffer(text.size() * 2 + 16, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  ConvertTextEncoding(buffer, true, kEncodingShiftJis);
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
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

namespace {

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsShiftJisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
// A single byte that is a character of its own: ASCII or a half-width katakana.
bool IsShiftJisSingle(unsigned char c) { return c < 0x80 || (c >= 0xA1 && c <= 0xDF); }

// Calls visit(offset, broken) for each character of text: a lead byte with its trail byte, a
// single byte, or a byte that starts none (broken).
template <class Visit>
void WalkShiftJis(std::string_view text, Visit visit) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (IsShiftJisLead(s[i]) && i + 1 < text.size() && IsShiftJisTrail(s[i + 1])) {
      visit(i, false);
      i += 2;
    } else {
      visit(i, !IsShiftJisSingle(s[i]));
      ++i;
    }
  }
}

class LenientShiftJis {
 public:
  LenientShiftJis(std::string_view text, std::int32_t encoding)
      : text_(text), encoding_(encoding), host_(HostSuite<AICharacterEncodingSuite>()) {}

  std::string Convert(std::size_t* replaced) {
    // Runs of characters between bytes that start none go to the host whole; a run it refuses is
    // halved until the characters it cannot convert are found.
    std::size_t run = 0;
    WalkShiftJis(text_, [&](std::size_t at, bool broken) {
      if (!broken) return;
      ConvertRun(run, at);
      Replace();
      run = at + 1;
    });
    ConvertRun(run, text_.size());
    if (replaced) *replaced = replaced_;
    return std::move(out_);
  }

 private:
  void Replace() {
    out_ += "\xEF\xBF\xBD";  // U+FFFD
    ++replaced_;
  }
  // The whole characters of bytes [first, last).
  void ConvertRun(std::size_t first, std::size_t last) {
    if (first >= last) return;
    const std::string_view part = text_.substr(first, last - first);
    // A Shift_JIS byte gives at most three bytes of UTF-8 (a half-width katakana).
    std::string converted(part.size() * 3 + 4, '\0');
    std::size_t written = 0;
    if (host_ && host_->ConvertBuffer(part.data(), part.size(), encoding_, converted.data(), converted.size(),
                                      kEncodingUtf8, &written) == kNoErr) {
      out_.append(converted.data(), written);
      return;
    }
    // Refused: its characters' starts (a run holds no byte that starts none), halved.
    std::vector<std::size_t> starts;
    WalkShiftJis(part, [&](std::size_t at, bool) { starts.push_back(first + at); });
    if (starts.size() == 1) return Replace();
    const std::size_t middle = starts[starts.size() / 2];
    ConvertRun(first, middle);
    ConvertRun(middle, last);
  }

  std::string_view text_;
  std::int32_t encoding_;
  const AICharacterEncodingSuite* host_;
  std::string out_;
  std::size_t replaced_ = 0;
};

}  // namespace

std::size_t CountShiftJisStrays(std::string_view sjis) {
  std::size_t strays = 0;
  WalkShiftJis(sjis, [&](std::size_t, bool broken) { strays += broken ? 1 : 0; });
  return strays;
}

std::string ShiftJisToUtf8(std::string_view sjis, std::int32_t sourceEncoding, unsigned fixUps, std::size_t* replaced) {
  std::string out = LenientShiftJis(sjis, sourceEncoding).Convert(replaced);
  if (fixUps & kYenForBackslash) out = ReplaceAll(out, "\\", "\xC2\xA5");
  if (fixUps & kTildeForOverline) out = ReplaceAll(out, "\xE2\x80\xBE", "~");
  return out;
}
