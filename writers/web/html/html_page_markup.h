#pragma once

// CHtmlPageMarkup: one page's markup built by CHtmlPageBuilder without its
// pictures, on any thread, with the place of each picture in it. Writing it
// writes each picture at its place through the options, in the builder's
// order, so that the writer names and writes the picture files in page
// order and the page's markup comes out as the builder's own.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/model/page_writer_ahead.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CPageElement;

class CHtmlPageMarkup final : public CPageWriterAhead {
 public:
  // The markup of `page` in the given mode (HtmlPageOptions::InlineMode),
  // its pictures left out. Writes the boxes of the page's lines and
  // paragraphs back into the tree as the builder does.
  static std::unique_ptr<CHtmlPageMarkup> Build(CLayoutPage& page, bool inlineMode);

  bool InlineMode() const { return inlineMode_; }
  // Appends the markup to `out`, each picture written at its place as the
  // builder writes it (through the options' namer and file checks).
  // `options` must be in this markup's mode.
  void Write(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options) const;

 private:
  CHtmlPageMarkup() = default;

  bool inlineMode_ = false;
  std::wstring text_;
  // The pictures in the builder's order, each with the length of the text
  // before it.
  std::vector<std::pair<size_t, const CPageElement*>> pictures_;
};

// Appends the page's markup to `out`: the markup prepared ahead (a
// CHtmlPageMarkup of the options' mode in the page's `writerAhead`, which
// is then let go) written through the options, or else the builder's.
void WriteHtmlPageMarkup(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options);
