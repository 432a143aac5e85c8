#include "run/report.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "run/file_error.h"

namespace tezora {

namespace {

struct CategoryLines {
  std::string_view total;     // %d: the number of findings
  std::string_view distinct;  // %d: the number of distinct findings
  bool lists_items;           // whether item lines follow the distinct line
};

// In table order. ৰ is U+09F0, the য় of প্ৰত্যয়ৰ is the one code point U+09DF,
// and the apostrophe of হ’ল is U+2019: keep this file from being normalised.
constexpr std::array<CategoryLines, kCategoryCount> kLines = {{
    {"# বিভক্তিৰ মুঠ ভুলৰ সংখ্যা: %d", "# বিভক্তিৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", true},  // bibhokti
    {"# ণত্ববিধি ষত্ববিধিৰ মুঠ ভুলৰ সংখ্যা: %d", "# ণত্ববিধি ষত্ববিধিৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", true},  // nottobidhi
    {"# যুক্তাক্ষৰৰ মুঠ ভুলৰ সংখ্যা: %d", "# যুক্তাক্ষৰৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", true},  // juktakhyor
    {"# চন্দ্ৰবিন্দুৰ মুঠ ভুলৰ সংখ্যা: %d", "# চন্দ্ৰবিন্দুৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", true},  // chandrabindu
    {"# প্ৰত্যয়ৰ মুঠ ভুলৰ সংখ্যা: %d", "# প্ৰত্যয়ৰ একক ভুলৰ সংখ্যা: %d.", false},  // protyay
    {"# যতিচিহ্নৰ মুঠ ভুলৰ সংখ্যা: %d", "# যতিচিহ্নৰ একক ভুলৰ সংখ্যা: %d.", false},  // punctuation
    {"# শব্দৰ মুঠ ভুলৰ সংখ্যা: %d", "# শব্দৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", true},  // wrong_words
}};

void append_header(std::string& report, std::string_view line, std::uint64_t number) {
  std::size_t at = line.find("%d");
  report.append(line.substr(0, at));
  report.append(std::to_string(number));
  report.append(line.substr(at + 2));
  report.append("\n\n");
}

}  // namespace

std::string format_report(const CheckResult& result, const Tables& tables) {
  std::string report;
  for (Category c : kTableOrder) {
    append_header(report, kLines[index_of(c)].total, result.findings[index_of(c)].total);
  }
  for (Category c : kTableOrder) {
    const Findings& findings = result.findings[index_of(c)];
    append_header(report, kLines[index_of(c)].distinct, findings.distinct.size());
    if (!kLines[index_of(c)].lists_items) continue;
    const CorrectionTable& table = tables[index_of(c)];
    for (std::uint32_t key : findings.distinct) {
      report.append(table.keys[key]);
      report.push_back(' ');
      report.append(replacement_at(table, key));
      report.push_back('\n');
    }
  }
  return report;
}

std::optional<Error> write_report(const CheckResult& result, const Tables& tables) {
  std::string report = format_report(result, tables);
  std::FILE* file = std::fopen(result.report_path.c_str(), "wb");
  if (!file) return file_error(result.report_path, "cannot be opened");
  bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
  if (std::fclose(file) != 0 || !written) {
    return file_error(result.report_path, "cannot be written");
  }
  return std::nullopt;
}

}  // namespace tezora
