#pragma once

// CPageWriterAhead: what the conversion's writer made of a laid-out page
// on the thread that laid it out, before the page's turn with the writer
// (the HTML writers' markup, say), or what the running-line pass read of
// one of its pages. The page keeps it (CLayoutPage::writerAhead); the one
// that made it takes it up when it writes or reads the page, and any other
// reader ignores it.

class CPageWriterAhead {
 public:
  virtual ~CPageWriterAhead() = default;
};
