// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/design.h"

#include <unordered_set>
#include <utility>

namespace sheets {
namespace {

// With no-repeat on, a section gives up on finding another new item after this many draws in
// a row that found none: the draws are uniform over a form's operands, so a form with an item
// left to find shows it long before (a 10以内 addition is one draw in a hundred).
constexpr int kDrawsWithoutNewItem = 4000;

constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string NumberedProblem(int index, const Section& s, const std::string& problem) {
  return "第" + ChineseNumber(index + 1) + "部分「" + SectionName(s) + "」" + problem;
}

// The given questions as items, each question once.
std::vector<Item> GivenItems(const std::vector<GivenQuestion>& given) {
  std::vector<Item> items;
  std::unordered_set<std::string> texts;
  for (const GivenQuestion& g : given) {
    Item item = GivenItem(g);
    if (texts.insert(item.text).second) items.push_back(std::move(item));
  }
  return items;
}

// A Given section: the questions in the version's random order, every one of them before any
// comes round again, and a round not starting with the question the last one ended with. The
// list is the section's own: it comes round even with no-repeat on (the teacher asked for
// more items than it holds), and only marks its questions as seen for the sections after it.
std::string DrawGiven(int index, const Section& s, common::Random& random, const Sources& sources,
                      std::unordered_set<std::string>* seen, DrawnSection& drawn) {
  const std::vector<Item> items = GivenItems(sources.given);
  if (items.empty()) return NumberedProblem(index, s, "没有题可出：这部分的题要从错题本或班级汇总编排过来。");
  std::vector<size_t> order(items.size());
  while (static_cast<int>(drawn.items.size()) < s.count) {
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i)
      std::swap(order[i - 1], order[static_cast<size_t>(random.Whole(static_cast<int>(i))) - 1]);
    if (!drawn.items.empty() && order.size() > 1 && items[order[0]].text == drawn.items.back().text) {
      std::swap(order[0], order[1]);
    }
    for (size_t i = 0; i < order.size() && static_cast<int>(drawn.items.size()) < s.count; ++i) {
      drawn.items.push_back(items[order[i]]);
      if (seen) seen->insert(items[order[i]].text);
    }
  }
  return {};
}

// Draws the section's items into `drawn`; with `seen`, none whose text is already there.
std::string DrawSection(int index, const Section& s, common::Random& random, const Sources& sources,
                        std::unordered_set<std::string>* seen, DrawnSection& drawn) {
  drawn.section = s;
  drawn.heading = ChineseNumber(index + 1) + "、" + SectionName(s);
  if (s.form == Form::Given) return DrawGiven(index, s, random, sources, seen, drawn);
  int misses = 0;
  while (static_cast<int>(drawn.items.size()) < s.count) {
    Item item = MakeItem(s, random, sources);
    if (item.text.empty()) return NumberedProblem(index, s, "出不了题。");
    if (seen && !seen->insert(item.text).second) {
      if (++misses < kDrawsWithoutNewItem) continue;
      return NumberedProblem(index, s,
                             "只能出 " + std::to_string(drawn.items.size()) + " 道不同的题，少于要求的 " +
                                 std::to_string(s.count) + " 道。请减少题数、放宽范围，或者允许重复。");
    }
    misses = 0;
    drawn.items.push_back(std::move(item));
  }
  return {};
}

}  // namespace

std::string ChineseNumber(int n) {
  if (n < 1 || n > 99) return std::to_string(n);
  if (n < 10) return kDigits[n];
  return std::string(n >= 20 ? kDigits[n / 10] : "") + "十" + kDigits[n % 10];
}

const HeaderFieldRow& HeaderFieldRowOf(HeaderField field) {
  for (const HeaderFieldRow& row : kHeaderFields) {
    if (row.field == field) return row;
  }
  return kHeaderFields[0];
}

const PaperRow& PaperRowOf(PaperSize size) {
  for (const PaperRow& row : kPapers) {
    if (row.size == size) return row;
  }
  return kPapers[0];
}

std::string SheetTitleOf(const Design& design) {
  if (!design.title.empty()) return design.title;
  std::string title;
  for (const Section& s : design.sections) {
    const std::string name = SectionName(s);
    if (title.find(name) != std::string::npos) continue;
    title += (title.empty() ? "" : "、") + name;
  }
  return title;
}

std::string DesignProblem(const Design& design) {
  if (design.sections.empty()) return "练习卷还没有题目，请先添加一部分。";
  if (static_cast<int>(design.sections.size()) > kMostSections) {
    return "练习卷最多分 " + std::to_string(kMostSections) + " 部分。";
  }
  for (size_t i = 0; i < design.sections.size(); ++i) {
    const Section& s = design.sections[i];
    const int index = static_cast<int>(i);
    if (s.count < 1 || s.count > kMostItemsPerSection) {
      return NumberedProblem(index, s, "的题数应在 1～" + std::to_string(kMostItemsPerSection) + " 之间。");
    }
    if (s.form == Form::Arithmetic && !drill::IsDrawnKind(s.kind)) return NumberedProblem(index, s, "出不了题。");
  }
  return {};
}

std::uint64_t VersionSeed(std::uint64_t seed, int index) {
  // splitmix64 of the job's seed and the version's place.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(index) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

Drawn DrawVersion(const Design& design, const std::string& pupil, std::uint64_t seed, const Sources& sources) {
  Drawn drawn;
  drawn.problem = DesignProblem(design);
  if (!drawn.problem.empty()) return drawn;
  drawn.version.pupil = pupil;
  drawn.version.seed = seed;
  common::SeededRandom random(seed);
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < design.sections.size(); ++i) {
    DrawnSection section;
    drawn.problem = DrawSection(static_cast<int>(i), design.sections[i], random, sources,
                                design.noRepeat ? &seen : nullptr, section);
    if (!drawn.problem.empty()) return {{}, drawn.problem};
    drawn.version.sections.push_back(std::move(section));
  }
  return drawn;
}

DrawnVersions DrawVersions(const Design& design, const std::vector<std::string>& pupils, std::uint64_t seed,
                           const Sources& sources) {
  const std::vector<std::string> names = pupils.empty() ? std::vector<std::string>{""} : pupils;
  DrawnVersions drawn;
  for (size_t i = 0; i < names.size(); ++i) {
    Drawn one = DrawVersion(design, names[i], VersionSeed(seed, static_cast<int>(i)), sources);
    if (!one.problem.empty()) return {{}, one.problem};
    drawn.versions.push_back(std::move(one.version));
  }
  return drawn;
}

}  // namespace sheets
