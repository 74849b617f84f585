/*
 * Turns Japan Post data into the symbol's code string and check character, and words what the walk
 * left out. EncodePost refuses a "-" inside the postal code (PostalCodeHyphenAt), skips the one
 * allowed after three digits (PostalHyphenAt), maps digits, "-" and capital letters to codes, pads
 * with CC4 and appends the check code. PostLeftOutNote uses the returned taken and letterSplit to
 * name the rest.
 */
#include "symbologies/linear/postal/japan_post.h"

#include <algorithm>

namespace {

// The positions of a postal code at the head of the data.
constexpr std::size_t kPostalCodeDigits = 7;

const PostCharRow* RowOfValue(int value) {
  for (const PostCharRow& r : kPostCharRows)
    if (r.value == value) return &r;
  return nullptr;
}

}  // namespace

// Returns 3 for "100-0013": a "-" fourth, after three digits, is read away. "1000-013" or "10A-"
// give npos.
std::size_t PostalHyphenAt(std::string_view data) {
  constexpr std::size_t kAt = 3;
  if (data.size() <= kAt || data[kAt] != '-') return std::string_view::npos;
  for (std::size_t i = 0; i < kAt; ++i)
    if (data[i] < '0' || data[i] > '9') return std::string_view::npos;
  return kAt;
}

std::size_t PostalCodeHyphenAt(std::string_view data) {
  const std::size_t readAway = PostalHyphenAt(data);
  std::size_t positions = 0;
  // Only the first seven positions count, and the read-away "-" is not one of them: "100-00-13"
  // returns 6.
  for (std::size_t i = 0; i < data.size() && positions < kPostalCodeDigits; ++i) {
    if (i == readAway) continue;
    if (data[i] == '-') return i;
    ++positions;
  }
  return std::string_view::npos;
}

PostEncoding EncodePost(std::string_view data) {
  PostEncoding refused;
  refused.check = "?";
  if (data.empty() || data.size() > kPostMaxDataBytes) return refused;
  if (PostalCodeHyphenAt(data) != std::string_view::npos) return refused;
  const std::size_t readAway = PostalHyphenAt(data);

  std::string body;
  body.reserve(kPostEncodedLength);
  std::size_t taken = 0;
  bool letterSplit = false;
  // The walk stops when the body is full, so bytes beyond it are never examined, not even to be
  // refused.
  for (std::size_t i = 0; i < data.size() && body.size() < kPostBodyLength; ++i) {
    const char c = data[i];
    if (i == readAway) continue;
    if (c >= '0' && c <= '9') {
      body.push_back(c);
    } else if (c == '-') {
      body.push_back('a');
    } else if (c >= 'A' && c <= 'Z') {
      const auto& pair = PostLetterPairs[static_cast<std::size_t>(c - 'A')];
      body.push_back(pair[0]);
      if (body.size() < kPostBodyLength) body.push_back(pair[1]);  // at position 20 the digit is lost
      else letterSplit = true;
    } else {
      return refused;
    }
    // When a letter's digit is lost, taken stays on that letter so the note can name it.
    taken = letterSplit ? i : i + 1;
  }
  body.resize(kPostBodyLength, kPostPadCode);

  int sum = 0;
  for (char c : body) {
    const std::int16_t value = PostCheckValue(PostCharTable[static_cast<unsigned char>(c)]);
    if (value < 0) return refused;
    sum += value;
  }
  // The check makes the total a multiple of 19: a sum of 100 leaves 5, so the check value is 14
  // (CC4).
  const int r = sum % kPostCheckModulus;
  const PostCharRow* check = RowOfValue(r == 0 ? 0 : kPostCheckModulus - r);
  if (!check) return refused;

  PostEncoding e;
  e.valid = true;
  e.encoded = body;
  e.encoded.push_back(check->code);
  e.check.assign(check->name);
  e.taken = taken;
  e.letterSplit = letterSplit;
  e.postalHyphen = readAway != std::string_view::npos;
  return e;
}

std::string PostLeftOutNote(std::string_view data, const PostEncoding& e) {
  if (!e.valid || e.taken >= data.size()) return "";
  // What follows the walk is not examined: any bytes, shown up to a whole character, bounded.
  const std::size_t from = e.taken + (e.letterSplit ? 1 : 0);
  std::size_t end = std::min(data.size(), from + 64);
  while (end > from && end < data.size() && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80) --end;
  std::string rest(data.substr(from, end - from));
  if (end < data.size()) rest += "…";
  if (!e.letterSplit) return "20 キャラクタを超えた「" + rest + "」はバーコードに入りません";
  std::string note = "20 キャラクタ目の「" + std::string(1, data[e.taken]) + "」は制御コードだけが入り、数字";
  if (!rest.empty()) note += "と、その後の「" + rest + "」";
  return note + "はバーコードに入りません";
}
