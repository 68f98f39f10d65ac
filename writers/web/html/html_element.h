#pragma once

// The boxes of one page that the HTML page builder writes: a picture, a
// table or a text paragraph, each with its box on the displayed page and
// its reading-order number.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CPageElement;
class CTableGrid;
class CTextFrame;
class CTextParagraph;

enum class HtmlElementKind : int32_t { kText = 0, kTable = 1, kPicture = 2 };

class CHtmlElement {
 public:
  CHtmlElement(HtmlElementKind kind, CLayoutPage& page) : kind_(kind), page_(page) {}
  virtual ~CHtmlElement() = default;
  // Recomputes the box and the order number from the source.
  virtual void Update() = 0;
  virtual void Write(std::wstring& out, const HtmlPageOptions& options) = 0;

  HtmlElementKind Kind() const { return kind_; }
  // The box on the displayed page (points, y down: bottom is the top edge).
  CPdfiumRect box;
  uint64_t order = 0;

 protected:
  HtmlElementKind kind_;
  CLayoutPage& page_;
};

class CHtmlPictureElement final : public CHtmlElement {
 public:
  CHtmlPictureElement(CLayoutPage& page, const CPageElement& picture)
      : CHtmlElement(HtmlElementKind::kPicture, page), picture_(picture) {}
  void Update() override;
  // The picture file through the namer and an "img" in a positioned box;
  // nothing when no file was written (a file left empty is removed).
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  const CPageElement& picture_;
};

class CHtmlTableElement final : public CHtmlElement {
 public:
  CHtmlTableElement(CLayoutPage& page, const CTableGrid& table)
      : CHtmlElement(HtmlElementKind::kTable, page), table_(table) {}
  // The grid's outer box; the largest order number of its cells' frames.
  void Update() override;
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  const CTableGrid& table_;
};

class CHtmlTextElement final : public CHtmlElement {
 public:
  CHtmlTextElement(CLayoutPage& page, CTextParagraph& paragraph, const CTextFrame& frame)
      : CHtmlElement(HtmlElementKind::kText, page), paragraph_(paragraph), frame_(frame) {}
  // Each line of the paragraph becomes the union of its words, the
  // paragraph the union of its lines (all zero without members); the box
  // is the paragraph's.
  void Update() override;
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  CTextParagraph& paragraph_;
  const CTextFrame& frame_;
};

// The outer rectangle of a grid with at least two edges each way; zero
// otherwise.
CPdfiumRect HtmlTableRect(const CTableGrid& table);
