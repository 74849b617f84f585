#include "symbologies/linear/postal/japan_post.h"

namespace {

const PostCharRow* RowOfValue(int value) {
  for (const PostCharRow& r : kPostCharRows)
    if (r.value == value) return &r;
  return nullptr;
}

}  // namespace

PostEncoding EncodePost(std::string_view data) {
  PostEncoding refused;
  refused.check = "?";
  if (data.empty() || data.size() > kPostMaxDataBytes) return refused;

  std::string body;
  body.reserve(kPostEncodedLength);
  for (std::size_t i = 0; i < data.size() && body.size() < kPostBodyLength; ++i) {
    const char c = data[i];
    if (c >= '0' && c <= '9') {
      body.push_back(c);
    } else if (c == '-') {
      body.push_back('a');
    } else if (c >= 'A' && c <= 'Z') {
      const auto& pair = PostLetterPairs[static_cast<std::size_t>(c - 'A')];
      body.push_back(pair[0]);
      if (body.size() < kPostBodyLength) body.push_back(pair[1]);  // at position 20 the digit is lost
    } else {
      return refused;
    }
  }
  body.resize(kPostBodyLength, kPostPadCode);

  int sum = 0;
  for (char c : body) {
    const std::int16_t value = PostCheckValue(PostCharTable[static_cast<unsigned char>(c)]);
    if (value < 0) return refused;
    sum += value;
  }
  const int r = sum % kPostCheckModulus;
  const PostCharRow* check = RowOfValue(r == 0 ? 0 : kPostCheckModulus - r);
  if (!check) return refused;

  PostEncoding e;
  e.valid = true;
  e.encoded = body;
  e.encoded.push_back(check->code);
  e.check.assign(check->name);
  return e;
}
