// The page plan of a print job: in which order the pages that the program
// draws are put out, given the print dialog's choices, and which of them
// the job must keep to put out again later. No Qt: a page is its number,
// counted from 1 in the order the program draws the pages.
//
// The rule: every chosen page appears once per copy. Collated, whole sets
// follow one another (1 2 3 1 2 3); uncollated, each page's copies come
// together (1 1 2 2 3 3). Reversed, the last chosen page comes first. A
// device that makes its copies itself (a printer, through the print
// system) gets each chosen page once and makes and collates the copies;
// the order is the job's on every device, since a print system is told
// the copies and the collation but not the order (3 2 1, copied there).
//
// The job asks the plan at each page's end and at its own end, so the
// pages go out as they are drawn wherever the order allows: without
// copies to collate and without the reverse order, nothing is kept and a
// long text prints in the memory of one page.
#pragma once

#include <cstdint>
#include <vector>

namespace page_plan {

// Pages from and to, both included. REQUIRES: 1 <= from <= to.
struct PageRange {
  int64_t from, to;
};

struct Choices {
  std::vector<PageRange> ranges;  // the pages chosen; empty: all of them
  int64_t copies = 1;             // REQUIRES: >= 1
  bool collate = true;
  bool reverse = false;        // the last page first
  bool device_copies = false;  // the device makes and collates the copies
};

// Whether the page is one of those chosen.
bool Chosen(const Choices& choices, int64_t page);

// What the job does with a page as it ends.
struct PageEnd {
  int64_t put_out = 0;  // how many times the page is put out now
  bool keep = false;    // whether it is kept for the job's end
};
PageEnd AtPageEnd(const Choices& choices, int64_t page);

// The pages put out at the job's end, in order, once the program has drawn
// pages pages: exactly the pages that AtPageEnd said to keep, each as
// often as it still owes. REQUIRES: pages >= 0.
std::vector<int64_t> AtJobEnd(const Choices& choices, int64_t pages);

}  // namespace page_plan
