// Keys and dates against zint's GS1 verification, by a seeded property: element strings drawn from
// every AI of the table that ends in a check digit or holds a date, half of them with a wrong check
// digit or a date the calendar lacks, at random places among other element strings. The check
// refuses exactly the bad ones, and zint agrees on each (it encodes content faults with a warning
// of non-compliance: "Bad checksum", "Invalid month", "Invalid day"). AIs that the installed zint
// does not know yet ("Invalid AI") are judged against the generator alone and counted.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_check.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/table_size.h"
#include "tests/support/zint_bars.h"

namespace gs1_content_property_testing {

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(3000, 750));
using testing_support::kGs1Digits;

std::string Two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

struct Drawn {
  std::string ai;
  std::string value;
  bool bad = false;
  std::string how;  // what was made wrong
};

class Draws {
 public:
  explicit Draws(std::uint32_t seed) : rng_(seed), random_(rng_) {
    for (std::size_t i = 0;; ++i) {
      const auto a = Gs1AiAt(i);
      if (!a) break;
      if (a->content.keyDigits != 0 || a->content.date != Gs1DateForm::kNone) ais_.push_back(*a);
    }
  }
  std::size_t AiCount() const { return ais_.size(); }

  // One AI of the list in turn (so every one is drawn), its value good or (half the time) bad.
  Drawn Next(std::size_t n) {
    const Gs1AiListing& a = ais_[n % ais_.size()];
    Drawn d{std::string(a.Ai()), Value(a), random_.Chance(50), ""};
    if (d.bad) Spoil(a, d);
    return d;
  }
  // Other element strings that stand around it, good in every way zint checks.
  std::string Around() {
    switch (random_.Below(6)) {
      case 0: return "[10]" + random_.Variable(20);
      case 1: return "[21]" + random_.Draw(testing_support::kGs1Capitals, 1 + random_.Below(10));
      case 2: return "[3103]" + random_.Draw(kGs1Digits, 6);
      case 3: return "[01]" + random_.Gtin();
      case 4: return "[17]" + random_.Date();
      default: return "[91]" + random_.Variable(30);
    }
  }
  int Below(int n) { return random_.Below(n); }

 private:
  std::string Keyed(std::size_t digits, bool zeroFirst = false) {
    std::string d = (zeroFirst ? "0" : "") + random_.Draw(kGs1Digits, static_cast<int>(digits - 1 - (zeroFirst ? 1 : 0)));
    return d + testing_support::Gs1CheckDigit(d);
  }
  std::string Date(Gs1DateForm form) {
    const std::string year = form == Gs1DateForm::kYyyymmdd ? std::to_string(1900 + random_.Below(200)) : Two(random_.Below(100));
    const bool wholeMonth = form == Gs1DateForm::kYymmd0 && random_.Chance(20);
    return year + Two(1 + random_.Below(12)) + (wholeMonth ? "00" : Two(1 + random_.Below(28)));
  }
  std::string Time() { return Two(random_.Below(24)) + Two(random_.Below(60)); }
  // A value of the AI's form that meets every rule zint checks (GRAI's leading 0, an ITIP's piece
  // not past its total, times that exist).
  std::string Value(const Gs1AiListing& a) {
    const std::string ai(a.Ai());
    const Gs1FieldContent& c = a.content;
    if (c.keyDigits != 0) {
      std::string v = Keyed(c.keyDigits, ai == "8003");
      if (ai == "8006" || ai == "8026") {
        const int total = 1 + random_.Below(99);
        v += Two(1 + random_.Below(total)) + Two(total);
      } else if (ai == "8003" || ai == "253") {
        v += random_.Draw(testing_support::kGs1Capitals, random_.Below(17));
      } else if (ai == "255") {
        v += random_.Draw(kGs1Digits, random_.Below(13));
      }
      return v;
    }
    std::string v = Date(c.date);
    if (c.secondDateAt != 0 && random_.Chance(50)) v += Date(c.date);
    if (ai == "4324" || ai == "4325" || ai == "7003" || ai == "7251") v += Time();
    if (ai == "7011" && random_.Chance(50)) v += Time();
    if (ai == "8008") {
      v += Two(random_.Below(24));
      if (random_.Chance(60)) v += Two(random_.Below(60));
      if (v.size() == 10 && random_.Chance(50)) v += Two(random_.Below(60));
    }
    return v;
  }
  // A wrong check digit, or a date the calendar lacks in one of the field's dates.
  void Spoil(const Gs1AiListing& a, Drawn& d) {
    const Gs1FieldContent& c = a.content;
    if (c.keyDigits != 0) {
      const std::size_t at = c.keyDigits - 1;
      d.value[at] = static_cast<char>('0' + (d.value[at] - '0' + 1 + random_.Below(9)) % 10);
      d.how = "wrong check digit";
      return;
    }
    const std::size_t dateAt = c.secondDateAt != 0 && d.value.size() >= 12u + (c.date == Gs1DateForm::kYyyymmdd ? 2 : 0) &&
                                       random_.Chance(50)
                                   ? c.secondDateAt
                                   : 0;
    const std::size_t monthAt = dateAt + (c.date == Gs1DateForm::kYyyymmdd ? 4 : 2);
    const int year = std::stoi(d.value.substr(dateAt, monthAt - dateAt));
    std::string month, day;
    switch (random_.Below(c.date == Gs1DateForm::kYymmd0 ? 4 : 5)) {
      case 0:
        month = random_.Chance(30) ? "00" : Two(13 + random_.Below(87));
        day = Two(1 + random_.Below(28));
        d.how = "no such month";
        break;
      case 1:
        month = Two(1 + random_.Below(12));
        day = Two(32 + random_.Below(68));
        d.how = "day past 31";
        break;
      case 2: {
        static constexpr int kShort[] = {4, 6, 9, 11};
        month = Two(kShort[random_.Below(4)]);
        day = "31";
        d.how = "31st of a 30-day month";
        break;
      }
      case 3: {
        // 29 February of a common year, or 30 February
        const bool leap = c.date == Gs1DateForm::kYyyymmdd ? year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) : year % 4 == 0;
        month = "02";
        day = leap ? "30" : "29";
        d.how = leap ? "30 February" : "29 February of a common year";
        break;
      }
      default:
        month = Two(1 + random_.Below(12));
        day = "00";
        d.how = "day 00 where none is allowed";
    }
    d.value.replace(monthAt, 4, month + day);
  }

  std::mt19937 rng_;
  testing_support::RandomGs1 random_;
  std::vector<Gs1AiListing> ais_;
};

TEST(Gs1ContentAgainstZint, KeysAndDatesWhereverTheyStand) {
  Draws draws(102);  // fixed: failures replay
  testing_support::PropertyFailures failures;
  int bad = 0, zintJudged = 0, zintUnknown = 0;
  for (int n = 0; n < kInputs; ++n) {
    const Drawn d = draws.Next(static_cast<std::size_t>(n));
    // the drawn string at a random place among zero to three others
    const int others = draws.Below(4), at = draws.Below(others + 1);
    std::string typed;
    std::vector<std::string> used = {d.ai};  // no AI twice, no (01) beside (02)
    for (int i = 0; i <= others; ++i) {
      if (i == at) {
        typed += "[" + d.ai + "]" + d.value;
        continue;
      }
      const std::string around = draws.Around();
      const std::string ai = around.substr(1, around.find(']') - 1);
      if (testing_support::Gs1Clashes(used, ai)) continue;
      used.push_back(ai);
      typed += around;
    }
    const bool refused = static_cast<bool>(CheckGs1ElementStrings(typed, '[', "[]"));
    const testing_support::ZintGs1Verdict zint = testing_support::ZintGs1Check(typed);
    const std::string what = typed + " (" + (d.bad ? d.how : "good") + "), zint: " + (zint.accepted ? "accepted" : zint.message);
    bad += d.bad ? 1 : 0;
    if (refused != d.bad) failures.Add(d.bad ? "bad, taken" : "good, refused", what);
    if (zint.message.find("Invalid AI") != std::string::npos) {
      ++zintUnknown;  // an AI newer than the installed zint
      continue;
    }
    ++zintJudged;
    if (zint.accepted == refused) failures.Add(refused ? "refused, zint accepts" : "taken, zint refuses", what);
  }
  EXPECT_EQ(failures.Total(), 0) << failures.Summary();
  EXPECT_GT(bad, kInputs / 3);
  EXPECT_GT(zintJudged, kInputs * 3 / 4) << "AIs zint does not know: " << zintUnknown;
  EXPECT_EQ(draws.AiCount(), 36u);  // 29 rows, (410)-(417) eight AIs
}

}  // namespace gs1_content_property_testing
