// The one reading of typed GS1 text: "(01)04901234567894(17)251231(10)ABC" as typed into a GS1 panel
// (or a data-merge field) becomes the list of element strings (AI, value) and the places where the
// symbol needs a separator. Every GS1 symbology (GS1-128 and its utility-payment form, GS1 QR Code,
// GS1 rMQR, GS1 Data Matrix, GS1 DataBar Expanded and Expanded Stacked, the composite component's 2-D
// data, the linear data of the other DataBar kinds) takes this reading: the key completion, the
// check, the encoder, the usage count and the printed line all work from it, and no family reads
// the typed text again.
//
// The rule of GS1 text, the same in every family:
// - the AI delimiter is the first character of the text that AddAiBracketPair accepts (outside a
//   typed "<FNC 1>"); with a bracket pair each AI stands in its pair, with a delimiter that is its own
//   partner (a space) runs of it split the text into AI, value, AI, value, ...; without one the text
//   is read as a reader reads a symbol: AI by AI from the table, a value of predefined length by its
//   length, any other value up to a typed "<FNC 1>" or the end;
// - a key typed without its check digit, 13 digits of (01) or (02) or 17 of (00), wherever it
//   stands, gets its GS1 check digit after its last digit, in the value, the printed text and the
//   completed text alike; a key typed whole is never changed (the check refuses a wrong digit).
//   Without delimiters a (01) or (02) of 13 digits that "8200" follows, whose 14 digits would not end
//   in their check digit, is such a key too. A data-merge run's field is read with its keys as typed (ReadingRecordField): 13 digits after
//   (01) are a GTIN-14 without its check digit or a JAN-13 without its leading 0, and a run that
//   nobody watches does not choose between the two items, so such a key is refused
//   (kKeyWithoutCheckDigit). A panel shows the completed key to its user;
// - "<", ";" and ">" are data (they are GS1 characters): no "<;...>" comment is read;
// - a typed "<FNC 1>" stands only where a separator belongs (after a value whose AI has no predefined
//   length, with another AI after it); anywhere else it is refused;
// - a control-character mnemonic ("<CR>", "<GS>", "<NBSP>", ...) or another function character is
//   refused: GS1 data hold none;
// - excluded characters typed as themselves are printed, not encoded;
// - a character the symbology writes as its own separator ("%" in GS1 QR Code and rMQR) is refused as
//   the delimiter and among the excluded characters;
// - text in which no AI is found is refused ("AI がありません").
//
// The reading is one pass over the typed text; a text of usual length (some dozens of characters,
// a few element strings) is read without a heap allocation.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "symbologies/gs1/gs1_check.h"

// The typed function character that stands for a separator.
inline constexpr std::string_view kGs1TypedFnc1 = "<FNC 1>";

// Up to N items held in place, all of them on the heap beyond: a vector for the reading's lists that
// costs no allocation while it stays small, and constructs only the items it holds. The items are on
// the heap exactly when there are more than N, so that the size alone tells where they are.
template <class T, std::size_t N>
class Gs1Inline {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Gs1Inline() = default;
  Gs1Inline(const Gs1Inline& other) { CopyFrom(other); }
  Gs1Inline(Gs1Inline&& other) noexcept { MoveFrom(other); }
  Gs1Inline& operator=(const Gs1Inline& other) {
    if (this != &other) {
      clear();
      CopyFrom(other);
    }
    return *this;
  }
  Gs1Inline& operator=(Gs1Inline&& other) noexcept {
    if (this != &other) {
      clear();
      MoveFrom(other);
    }
    return *this;
  }
  ~Gs1Inline() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return Inline() ? Held() : spill_.data(); }
  const T* data() const { return Inline() ? Held() : spill_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void push_back(const T& item) {
    if (size_ < N) [[likely]] {
      new (Held() + size_) T(item);
      ++size_;
      return;
    }
    Spill(T(item));
  }
  void push_back(T&& item) {
    if (size_ < N) [[likely]] {
      new (Held() + size_) T(std::move(item));
      ++size_;
      return;
    }
    Spill(std::move(item));
  }
  // item put before the one at index (at size(): appended).
  void insert_at(std::size_t index, T item) {
    push_back(item);
    T* d = data();
    for (std::size_t i = size_ - 1; i > index; --i) d[i] = std::move(d[i - 1]);
    d[index] = std::move(item);
  }
  // Whether the items are held in place (none moved to the heap).
  bool Inline() const { return size_ <= N; }
  // n more items counted, constructed in place by the caller (trivial items only, within N).
  void Grow(std::size_t n) {
    static_assert(std::is_trivially_copyable_v<T>);
    size_ += n;
  }
  void clear() {
    if (!Inline()) {
      spill_.clear();
    } else if constexpr (!std::is_trivially_destructible_v<T>) {
      for (std::size_t i = 0; i < size_; ++i) Held()[i].~T();
    }
    size_ = 0;
  }

 private:
  T* Held() { return std::launder(reinterpret_cast<T*>(held_)); }
  const T* Held() const { return std::launder(reinterpret_cast<const T*>(held_)); }
  // The item after N: every item moves to the heap (once there, they stay until cleared).
  void Spill(T item) {
    if (Inline()) {
      spill_.reserve(2 * N + 1);
      for (std::size_t i = 0; i < size_; ++i) {
        spill_.push_back(std::move(Held()[i]));
        Held()[i].~T();
      }
    }
    spill_.push_back(std::move(item));
    ++size_;
  }
  void CopyFrom(const Gs1Inline& other) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (other.Inline()) {
        if (other.size_ != 0) std::memcpy(held_, other.held_, other.size_ * sizeof(T));
        size_ = other.size_;
        return;
      }
    }
    for (const T& item : other) push_back(item);
  }
  void MoveFrom(Gs1Inline& other) {
    if (!other.Inline()) {
      spill_ = std::move(other.spill_);
      other.spill_.clear();
      size_ = other.size_;
      other.size_ = 0;
      return;
    }
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (other.size_ != 0) std::memcpy(held_, other.held_, other.size_ * sizeof(T));
    } else {
      for (std::size_t i = 0; i < other.size_; ++i) new (Held() + i) T(std::move(other.Held()[i]));
    }
    size_ = other.size_;
    other.clear();
  }

  alignas(T) unsigned char held_[N * sizeof(T)];
  std::vector<T> spill_;  // every item once more than N were held
  std::size_t size_ = 0;
};

// A text held in place up to N bytes: read as a std::string_view.
template <std::size_t N>
class Gs1InlineText : public Gs1Inline<char, N> {
 public:
  Gs1InlineText() = default;
  explicit Gs1InlineText(std::string_view text) { append(text); }

  std::string_view view() const { return {this->data(), this->size()}; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }
  std::string_view substr(std::size_t at, std::size_t n = std::string_view::npos) const { return view().substr(at, n); }
  void append(std::string_view text) {
    if (this->size() + text.size() <= N && text.size() != 0 && this->Inline()) {
      std::memcpy(this->data() + this->size(), text.data(), text.size());
      this->Grow(text.size());
      return;
    }
    for (char c : text) this->push_back(c);
  }
  Gs1InlineText& operator+=(char c) {
    this->push_back(c);
    return *this;
  }
  Gs1InlineText& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  friend bool operator==(const Gs1InlineText& a, std::string_view b) { return a.view() == b; }
};

// One element string as read, with the positions of its characters in the printed text.
struct Gs1Element {
  void clear() {
    ai.clear();
    value.clear();
    separatorAfter = completed = false;
    aiAt.clear();
    valueAt.clear();
  }

  Gs1InlineText<6> ai;
  Gs1InlineText<24> value;
  bool separatorAfter = false;  // another AI follows a value of no predefined length
  bool completed = false;       // a key whose check digit the reading added (the value's last digit)
  Gs1Inline<std::uint32_t, 4> aiAt;      // printed position of every AI character
  Gs1Inline<std::uint32_t, 24> valueAt;  // printed position of every value character
};

// How the reading takes a key at the start of text typed without delimiters.
enum class Gs1LeadingKey : std::uint8_t {
  kAsTyped,          // by its length, as every key
  kWithoutCheckDigit,  // a leading (01) typed without its check digit: its 13 digits, completed
};

// The symbology's part of the rule. excluded: the characters typed as themselves that are printed,
// not encoded (the delimiter pair is added by the reading). reserved: the character the symbology
// writes as its separator (0: none), refused as the delimiter and among the excluded characters.
struct Gs1ReadingRule {
  std::string_view excluded;
  char reserved = 0;
  Gs1LeadingKey leadingKey = Gs1LeadingKey::kAsTyped;
  // The element strings of another part of the same symbol (a composite's linear data, read before
  // its 2-D data): each element read is checked against them as against the text's own earlier
  // ones (CheckGs1AgainstEarlier), the two parts being one list.
  std::span<const Gs1Element> before = {};
};

struct Gs1Reading {
  Gs1Fault fault;                    // the first fault in the order of the text; kNone when read
  char delimiter = 0;                // the AI delimiter found (0: none, the text read without)
  Gs1Inline<Gs1Element, 4> elements;  // empty when refused
  // The typed text without "<FNC 1>" (delimiters and excluded characters kept), with the completed
  // check digits; a refused text as typed.
  Gs1InlineText<64> printed;
  // The typed text with the completed check digits: what a panel keeps; a refused text as typed.
  Gs1InlineText<64> completed;

  bool Ok() const { return !fault && !elements.empty(); }
  // Whether the reading added a check digit.
  bool Completed() const;
  // The element strings as a symbol encodes them: AI, value, the separator byte where one is needed.
  std::string Encoded(char separator) const;
  // The same with the printed position of every encoded character (a separator: the position of the
  // AI character that follows it).
  std::string Encoded(char separator, std::vector<std::size_t>& printedAt) const;
  // The printed text with the separator byte inserted before the first character of every AI that
  // follows a separated value (the delimiters and excluded characters still there).
  std::string PrintedWithSeparators(char separator) const;
  // The printed text in lines, a carriage return where each element string after the first begins:
  // before the first delimiter between it and the one before ("(10)A\r(21)B"), a run of space
  // delimiters replaced by it ("10 A\r21 B"); without delimiters right before its AI. The printed
  // text as it is when the reading refused the text.
  std::string PrintedLines() const;
};

// Reads typed text by the rule.
Gs1Reading ReadGs1TextBy(std::string_view typed, const Gs1ReadingRule& rule);
// The same with the excluded and reserved characters of the rule.
Gs1Reading ReadGs1Text(std::string_view typed, std::string_view excluded, char reserved = 0);

// The reading with the delimiter given (0: the text read without one); for the check of bytes.
Gs1Reading ReadGs1TextWith(std::string_view typed, char delimiter, std::string_view excluded);

// The printed text of the reading of typed (the typed text without "<FNC 1>"), for the symbol's text line.
std::string Gs1PrintedText(std::string_view typed);

// The note a panel shows beside typed text whose (01) or (02) the reading completed although its 13
// digits end in their own check digit as a JAN-13 (4901234567894): the completed GTIN is another
// item's, and the JAN-13 is written as 14 digits with a leading 0. "" when no such key was completed.
std::string Gs1CompletionNote(const Gs1Reading& reading);

// The rule over the element strings of one symbol: (ai, value), read after the count elements at
// earlier, neither gives an AI again with another value nor stands beside an AI GS1 forbids it with
// (kGs1InvalidPairs). False with kRepeatedAi or kInvalidPair naming ai in fault; true (fault
// untouched) when it keeps the rule.
bool CheckGs1AgainstEarlier(std::string_view ai, std::string_view value, const Gs1Element* earlier, std::size_t count,
                            Gs1Fault& fault);
