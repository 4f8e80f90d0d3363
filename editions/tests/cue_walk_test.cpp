/*
 * Checks walk_cues. It goes through a cue table in order, asks the position source once per cue,
 * and passes a cue's text to the sink when the position is strictly below or strictly above that
 * cue's threshold. The Walk helper counts the queries and keeps the views received, so each test
 * can compare both with the table's texts by cue number. Exceptions thrown by the source or the
 * sink end the walk and reach the caller.
 */
#include "editions/cue_walk.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "editions/records.h"

namespace editions {
namespace {

// Runs one walk and records what the source and the sink saw.
struct Walk {
  int queries = 0;
  std::vector<std::u16string_view> received;

  void run(CueTable table, const std::function<std::int32_t(int)>& position_at_query) {
    // The post-increment happens before position_at_query runs, so the first query gets index 0
    // and a query that throws is still counted.
    walk_cues(
        table, [&] { return position_at_query(queries++); },
        [&](std::u16string_view text) { received.push_back(text); });
  }
  void run_steady(CueTable table, std::int32_t position) {
    run(table, [position](int) { return position; });
  }
};

// Cue numbers start at 1, so {2, 3} gives the second and third texts.
std::vector<std::u16string_view> texts_of(CueTable table, std::initializer_list<int> cue_numbers) {
  std::vector<std::u16string_view> out;
  for (int n : cue_numbers) out.push_back(table[static_cast<std::size_t>(n - 1)].text);
  return out;
}

struct SteadyCase {
  std::int32_t position;
  std::initializer_list<int> received;  // cue numbers, in the order the sink gets them
};

TEST(CueWalk, SteadyPositionsOverASixCueTable) {
  const CueTable table = kOrvanta.cues;  // below 4180; above 5800, 8900, 12500, 16800, 20000
  const SteadyCase cases[] = {
      {0, {1}},
      {4179, {1}},
      {4180, {}},
      {5800, {}},
      {5801, {2}},
      {8900, {2}},
      {20000, {2, 3, 4, 5}},
      {20001, {2, 3, 4, 5, 6}},
      {INT32_MAX, {2, 3, 4, 5, 6}},
      {-1, {1}},
      {INT32_MIN, {1}},
  };
  for (const auto& c : cases) {
    Walk walk;
    walk.run_steady(table, c.position);
    // Every cue is queried even when none matches, so the walk never stops early.
    EXPECT_EQ(walk.queries, 6) << "position " << c.position;
    EXPECT_EQ(walk.received, texts_of(table, c.received)) << "position " << c.position;
  }
}

TEST(CueWalk, ReadsThePositionAfreshForEveryCue) {
  const CueTable table = kOrvanta.cues;
  Walk rising;
  // Cue 1 sees 4000, under 4180, and the later cues see 6000, over 5800 but not over 8900, so only
  // cues 1 and 2 are handed out.
  rising.run(table, [](int query) { return query == 0 ? 4000 : 6000; });
  EXPECT_EQ(rising.received, texts_of(table, {1, 2}));

  Walk falling;
  // Cue 1 sees 6000, which is not under 4180, and the rest see 0, which is over no threshold, yet
  // all six cues are queried.
  falling.run(table, [](int query) { return query == 0 ? 6000 : 0; });
  EXPECT_TRUE(falling.received.empty());
  EXPECT_EQ(falling.queries, 6);
}

TEST(CueWalk, HandsEachTextToTheSinkBeforeTheNextQuery) {
  std::vector<std::string> events;
  walk_cues(
      kOrvanta.cues,
      [&] {
        events.push_back("query");
        return 9000;
      },
      [&](std::u16string_view) { events.push_back("text"); });
  // At 9000 only cues 2 (over 5800) and 3 (over 8900) match, so a text follows only the second and
  // third queries.
  const std::vector<std::string> expected = {"query", "query", "text",  "query",
                                             "text",  "query", "query", "query"};
  EXPECT_EQ(events, expected);
}

TEST(CueWalk, AFailingSinkEndsTheWalkAndReachesTheCaller) {
  int queries = 0;
  EXPECT_THROW(walk_cues(
                   kOrvanta.cues,
                   [&] {
                     ++queries;
                     return 0;
                   },
                   [](std::u16string_view) { throw std::runtime_error("label gone"); }),
               std::runtime_error);
  // Position 0 matches cue 1, whose sink throws before any second query.
  EXPECT_EQ(queries, 1);
}

TEST(CueWalk, AFailingSourceKeepsTheTextsAlreadyHandedOut) {
  Walk walk;
  EXPECT_THROW(walk.run(kOrvanta.cues,
                        [](int query) -> std::int32_t {
                          if (query == 3) throw std::overflow_error("position");
                          return 30000;
                        }),
               std::overflow_error);
  // At 30000 cues 2 and 3 match, and the fourth query, index 3, throws before cue 4 is judged.
  EXPECT_EQ(walk.queries, 4);
  EXPECT_EQ(walk.received, texts_of(kOrvanta.cues, {2, 3}));
}

TEST(CueWalk, OverlappingFirstThresholdsMatchBothCues) {
  const CueTable table = kDulmerin.cues;  // below 5000, then above 4900
  // Both comparisons are strict, so 4900 is not over 4900 and 5000 is not under 5000.
  const SteadyCase cases[] = {{4950, {1, 2}}, {4900, {1}}, {5000, {2}}};
  for (const auto& c : cases) {
    Walk walk;
    walk.run_steady(table, c.position);
    EXPECT_EQ(walk.received, texts_of(table, c.received)) << "position " << c.position;
  }
}

TEST(CueWalk, HandsOutTheHeldTextWithoutCopying) {
  std::u16string_view got;
  walk_cues(
      kBelquane.cues, [] { return 20001; }, [&](std::u16string_view text) { got = text; });
  // At 20001 the last text handed out is cue 6's, and the view must point into the held text
  // itself.
  EXPECT_EQ(got.data(), kBelquane.cues[5].text.data());
  EXPECT_EQ(got.size(), kBelquane.cues[5].text.size());
}

}  // namespace
}  // namespace editions
