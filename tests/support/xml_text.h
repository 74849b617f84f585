// Text in and out of an XML element's content, as the document file holds its model.
#pragma once
#include <string>
#include <string_view>

namespace testing_support {

// text with the entities &lt; &gt; &amp; turned back into characters (others are kept).
inline std::string XmlUnescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool entity = false;
    if (text[i] == '&')
      for (std::string_view e : {"&lt;", "&gt;", "&amp;"})
        if (text.substr(i, e.size()) == e) {
          out += e[1] == 'l' ? '<' : e[1] == 'g' ? '>' : '&';
          i += e.size() - 1;
          entity = true;
          break;
        }
    if (!entity) out += text[i];
  }
  return out;
}

// text with &, < and > written as entities.
inline std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return out;
}

}  // namespace testing_support
