#include "framework/core/internal/page_plan.h"

#include <cassert>

namespace page_plan {

namespace {

// The copies that are the job's to make; the order is the job's always.
int64_t JobCopies(const Choices& c) { return c.device_copies ? 1 : c.copies; }

}  // namespace

bool Chosen(const Choices& choices, int64_t page) {
  if (choices.ranges.empty()) return true;
  for (const PageRange& r : choices.ranges)
    if (r.from <= page && page <= r.to) return true;
  return false;
}

PageEnd AtPageEnd(const Choices& choices, int64_t page) {
  assert(choices.copies >= 1);
  if (!Chosen(choices, page)) return {0, false};
  const int64_t copies = JobCopies(choices);
  // Reversed, every page waits for the last one.
  if (choices.reverse) return {0, true};
  // Uncollated, a page's copies follow it at once and nothing waits.
  if (!choices.collate) return {copies, false};
  // Collated, the first set goes out as it is drawn; the later sets wait.
  return {1, copies > 1};
}

std::vector<int64_t> AtJobEnd(const Choices& choices, int64_t pages) {
  assert(choices.copies >= 1 && pages >= 0);
  std::vector<int64_t> kept;
  for (int64_t page = 1; page <= pages; ++page)
    if (AtPageEnd(choices, page).keep) kept.push_back(page);
  const int64_t copies = JobCopies(choices);
  std::vector<int64_t> order;
  if (choices.reverse) {
    if (choices.collate) {
      for (int64_t copy = 1; copy <= copies; ++copy)
        for (auto p = kept.rbegin(); p != kept.rend(); ++p) order.push_back(*p);
    } else {
      for (auto p = kept.rbegin(); p != kept.rend(); ++p)
        for (int64_t copy = 1; copy <= copies; ++copy) order.push_back(*p);
    }
  } else {
    // The kept pages are collated: their first set is out already.
    for (int64_t copy = 2; copy <= copies; ++copy)
      for (int64_t p : kept) order.push_back(p);
  }
  return order;
}

}  // namespace page_plan
