#pragma once

// wml::CHyperlink: w:hyperlink, a link around runs, to an external target
// by relationship id or to a bookmark by anchor name.

#include <cstdint>
#include <string>

#include "writers/docx/wml/run_content.h"

namespace wml {

class CHyperlink : public CRunContent {
 public:
  using CRunContent::CRunContent;

  void SetTgtFrame(const std::wstring& frame);
  void SetTooltip(const std::wstring& tooltip);
  void SetDocLocation(const std::wstring& location);
  // w:history, "on" or "off".
  void SetHistory(bool on);
  void SetAnchor(const std::wstring& anchor);
  // r:id, "rId" followed by the number.
  void SetId(int64_t relationship);
};

}  // namespace wml
