// The page plan: the order in which a print job puts out the pages the
// program draws, and the pages it keeps for later, for every choice the
// print dialog offers.
#include "framework/core/internal/page_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using page_plan::Choices;
using page_plan::PageRange;

// A job run through the plan as the print job runs it: each page's end in
// turn, then the job's end.
struct JobRun {
  std::vector<int64_t> order;  // the pages put out, in order
  std::set<int64_t> kept;      // the pages kept at their end
  std::set<int64_t> needed;    // the pages put out at the job's end
};

JobRun RunJob(const Choices& choices, int64_t pages) {
  JobRun run;
  for (int64_t page = 1; page <= pages; ++page) {
    const page_plan::PageEnd end = page_plan::AtPageEnd(choices, page);
    run.order.insert(run.order.end(), end.put_out, page);
    if (end.keep) run.kept.insert(page);
  }
  for (int64_t page : page_plan::AtJobEnd(choices, pages)) {
    run.order.push_back(page);
    run.needed.insert(page);
  }
  return run;
}

// The order as the rule states it: every chosen page once per copy;
// collated, whole sets one after another; uncollated, each page's copies
// together; reversed, the last page first. A device that makes its copies
// itself gets each chosen page once, in the order chosen.
std::vector<int64_t> ByTheRule(const Choices& c, int64_t pages) {
  std::vector<int64_t> chosen;
  for (int64_t page = 1; page <= pages; ++page) {
    bool in = c.ranges.empty();
    for (const PageRange& r : c.ranges) in = in || (r.from <= page && page <= r.to);
    if (in) chosen.push_back(page);
  }
  if (c.reverse) std::reverse(chosen.begin(), chosen.end());
  if (c.device_copies) return chosen;
  std::vector<int64_t> order;
  if (c.collate) {
    for (int64_t copy = 1; copy <= c.copies; ++copy)
      order.insert(order.end(), chosen.begin(), chosen.end());
  } else {
    for (int64_t page : chosen) order.insert(order.end(), c.copies, page);
  }
  return order;
}

struct Row {
  std::string name;
  int64_t from, to;  // 0: all pages
  int64_t copies;
  bool collate, reverse, device_copies;
  std::vector<int64_t> order;
  std::set<int64_t> kept;
};

// A few cases worked out by hand, for a text of four pages.
TEST(PagePlanTest, ByHand) {
  const Row rows[] = {
      {"one copy uncollated", 0, 0, 1, false, false, false, {1, 2, 3, 4}, {}},
      {"two copies uncollated", 0, 0, 2, false, false, false, {1, 1, 2, 2, 3, 3, 4, 4}, {}},
      {"two copies uncollated reversed",
       0,
       0,
       2,
       false,
       true,
       false,
       {4, 4, 3, 3, 2, 2, 1, 1},
       {1, 2, 3, 4}},
      {"pages 2 to 3 twice collated reversed", 2, 3, 2, true, true, false, {3, 2, 3, 2}, {2, 3}},
      {"pages 3 to 9 three times collated",
       3,
       9,
       3,
       true,
       false,
       false,
       {3, 4, 3, 4, 3, 4},
       {3, 4}},
      {"pages 5 to 9", 5, 9, 2, false, true, false, {}, {}},
      {"three copies by the device, reversed",
       0,
       0,
       3,
       false,
       true,
       true,
       {4, 3, 2, 1},
       {1, 2, 3, 4}},
      {"three copies by the device", 0, 0, 3, true, false, true, {1, 2, 3, 4}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Choices c;
    if (row.from > 0) c.ranges.push_back({row.from, row.to});
    c.copies = row.copies;
    c.collate = row.collate;
    c.reverse = row.reverse;
    c.device_copies = row.device_copies;
    const JobRun run = RunJob(c, 4);
    EXPECT_EQ(run.order, row.order);
    EXPECT_EQ(run.kept, row.kept);
  }
}

// Every combination of copies 1 to 3, collate, reverse, four ranges and
// device copies, for texts of one and of four pages: the order is the
// rule's, a page is kept exactly when the job's end puts it out again, and
// nothing is kept where nothing needs to wait (one copy, or uncollated,
// or the device's copies, and not reversed).
TEST(PagePlanTest, EveryCombinationFollowsTheRuleAndKeepsOnlyWhatItNeeds) {
  const std::vector<std::pair<std::string, std::vector<PageRange>>> ranges = {
      {"all", {}}, {"2-3", {{2, 3}}}, {"3-9", {{3, 9}}}, {"5-9", {{5, 9}}}};
  for (int64_t pages : {1, 4})
    for (int64_t copies = 1; copies <= 3; ++copies)
      for (bool collate : {false, true})
        for (bool reverse : {false, true})
          for (const auto& [range_name, range] : ranges)
            for (bool device_copies : {false, true}) {
              const Choices c{range, copies, collate, reverse, device_copies};
              SCOPED_TRACE(std::to_string(pages) + " pages, " + std::to_string(copies) +
                           " copies, " + (collate ? "collated" : "uncollated") +
                           (reverse ? ", reversed" : "") + ", pages " + range_name +
                           (device_copies ? ", device copies" : ""));
              const JobRun run = RunJob(c, pages);
              EXPECT_EQ(run.order, ByTheRule(c, pages));
              EXPECT_EQ(run.kept, run.needed);
              const bool waits = reverse || (!device_copies && collate && copies > 1);
              if (!waits) {
                EXPECT_TRUE(run.kept.empty());
              }
            }
}

}  // namespace
