#pragma once

// Hyperlink targets and the Command text of an OWPML hyperlink field.

#include <cstdint>
#include <string>

namespace hwpx_iterator {

// Link kinds: 1 web address, 2 another kind, 3 e-mail address, 4 a place
// inside the document.
class HwpxLinkInfo {
 public:
  HwpxLinkInfo() = default;
  HwpxLinkInfo(std::wstring target, uint32_t kind) : target(std::move(target)), kind(kind) {}
  virtual ~HwpxLinkInfo() = default;
  std::wstring target;
  uint32_t kind = 0;
};

// The numbers of the hyperlink fields one document has written; each
// field begin takes the next id and field id.
struct HwpxFieldCounters {
  int32_t fieldBegin = 0;
  int32_t fieldId = 0;
};

// The escaped target (":", ";" and "\" preceded by a backslash) with the
// prefix and suffix of its kind.
std::wstring BuildHyperlinkCommand(const HwpxLinkInfo& link);

// Whether `link` becomes an active field: web addresses starting with
// "http:" or "https:", e-mail addresses, places inside the document.
bool IsActiveHyperlink(const HwpxLinkInfo& link);

}  // namespace hwpx_iterator
