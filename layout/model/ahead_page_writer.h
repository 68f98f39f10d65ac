#pragma once

// IAheadPageWriter: a writer that can do part of a page's work on the
// thread that laid the page out, ahead of the page's turn. PreparePage
// reads only the page and leaves what it made in the page's `writerAhead`
// (or in a process-wide cache, as measured text widths); it touches none of the writer's own state, so the layout lanes may call
// it at once on different pages while the writer writes others. Writing
// a prepared page gives the bytes of writing it unprepared.

#include <cstddef>

class CLayoutPage;

// The worker thread count from which a writer that builds a page's whole
// sheet rows or slide ahead does so (the Excel and PowerPoint writers):
// below it the lanes, not the writer, hold a conversion up, and a page
// built on a lane costs the lanes more than it saves the writer.
inline constexpr size_t kWholePagesAheadFromThreads = 4;

class IAheadPageWriter {
 public:
  virtual void PreparePage(CLayoutPage& page) const = 0;
  // True when writing a page PreparePage prepared reads only what it
  // prepared: nothing of the page's document or layout context, so that
  // the page's lane may lay out another page meanwhile.
  virtual bool PreparedPageStandsAlone() const { return false; }

 protected:
  ~IAheadPageWriter() = default;
};
