/*
 * Models a named place whose kind, 0x90010, holds the page-element bit but not the container bit,
 * so a parent's bounds take in its rectangle without descending into it.
 */
#pragma once

// CIteratorBookmark: a named place on a page.

#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

class CIteratorBookmark : public CIteratorElement {
 public:
  explicit CIteratorBookmark(std::wstring name) : name(std::move(name)) {}
  uint32_t GetKind() const override { return kPageItemBookmark; }
  std::shared_ptr<CIteratorElement> Clone() const override {
    return std::shared_ptr<CIteratorElement>(new CIteratorBookmark(*this));
  }

  std::wstring name;

 protected:
  CIteratorBookmark(const CIteratorBookmark&) = default;
};

}  // namespace hwpx_iterator
