#pragma once

// wml::CBookmarkContent: what every element that may hold bookmark markers
// shares (block containers, tables and rows): w:bookmarkStart and
// w:bookmarkEnd, repeated, in the order of the calls.

#include <memory>

#include "writers/docx/wml/element.h"

namespace wml {

class CBookmarkEnd;
class CBookmarkStart;

class CBookmarkContent : public CElement {
 public:
  using CElement::CElement;

  std::shared_ptr<CBookmarkStart> AddBookmarkStart();
  void AppendBookmarkStart(const std::shared_ptr<CBookmarkStart>& bookmark);
  std::shared_ptr<CBookmarkEnd> AddBookmarkEnd();
  void AppendBookmarkEnd(const std::shared_ptr<CBookmarkEnd>& bookmark);
};

}  // namespace wml
