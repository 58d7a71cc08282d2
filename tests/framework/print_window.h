// What the printing tests print: a window with one text area in Courier 11,
// numbered lines to fill it, and the print loop of the program's Print
// button.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/text.h"
#include "framework/gui/printing.h"
#include "framework/gui/text_area.h"
#include "framework/gui/window.h"
#include "framework/testing/seams.h"

class PrintWnd : public Window {
 public:
  std::string FullClassName() const override { return "PrintWnd.PrintWnd"; }
  void Layout() override {
    _SetProperties(shared_from_this(), {{"Width", 500}, {"Height", 300}, {"Visible", true}});
  }
  void CreateControls() override {
    _AddControl("DataFld", _New<TextArea>());
    _SetProperties(_ControlByName("DataFld"), {{"Left", 10},
                                               {"Top", 10},
                                               {"Width", 480},
                                               {"Height", 280},
                                               {"FontName", "Courier"},
                                               {"FontSize", 11.0},
                                               {"Multiline", true}});
  }
  std::shared_ptr<TextArea> DataFld() { return Cast<TextArea>(_ControlByName("DataFld")); }
};

// A choice of pages, copies and their order in the print dialog, and the
// text's pages, by number, in the order that the choice puts them out.
struct PageChoices {
  std::string name;
  int64_t from, to, copies;  // from 0: all pages
  bool collate, reverse;
  std::vector<int> pages;
};
inline void PrintTo(const PageChoices& c, std::ostream* os) { *os << c.name; }

// The choices as the dialog takes them; the printer or the output file are
// the caller's to add.
inline seams::PrintDialogChoices DialogChoices(const PageChoices& c) {
  return {.from_page = c.from,
          .to_page = c.to,
          .copies = c.copies,
          .collate = c.collate,
          .reverse = c.reverse};
}

// count lines, "Line 1 of the report" and so on.
inline std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += "\r";
    text += "Line " + Str(i) + " of the report";
  }
  return text;
}

// Shows text in the window's area and prints it as the Print button does:
// one block of 540 by 720 points a page, NextPage between blocks. Returns
// the blocks drawn, 0 when the dialog was cancelled.
inline int PrintText(PrintWnd& window, const std::string& text) {
  window.DataFld()->SetText(text);
  auto g = OpenPrinterDialog(nullptr, nullptr);
  if (!g) return 0;
  auto printer = window.DataFld()->styledTextPrinter(g, 540);
  int blocks = 0;
  while (!printer->Eof()) {
    printer->DrawBlock(0, 0, 720);
    ++blocks;
    if (!printer->Eof()) g->NextPage();
  }
  return blocks;  // the surface goes here, which finishes the job
}
