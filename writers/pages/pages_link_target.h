#pragma once

// The href of an sf:link made from a link's target text and kind (the
// layout's link kinds: 1 web address, 2 file, 3 mail, 4 a page of the
// document). Only web addresses with the http or https scheme, mail
// addresses and pages of the document become links; every other target
// (files, other schemes) answers false and its text stays a plain span.

#include <cstdint>
#include <string>

namespace pages {

enum PagesLinkKind : int32_t {
  kPagesLinkWeb = 1,
  kPagesLinkFile = 2,
  kPagesLinkMail = 3,
  kPagesLinkPage = 4,
};

// True with the href in `href`; false (href left empty) for a target that
// is written as plain text.
bool MakeLinkTarget(const std::wstring& target, int32_t kind, std::wstring* href);

}  // namespace pages
