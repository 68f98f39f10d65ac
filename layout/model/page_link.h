#pragma once

// PageLink: one link annotation of the page being laid out, as the link
// stages read it into the layout context's link list. Page items point at
// these records (not owned) once a link covers them.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"

// What a link leads to.
enum class PageLinkKind : int32_t {
  kNone = 0,         // no action, or one of another type
  kUri = 1,          // target: the whole URI
  kLaunch = 2,       // target: the action's file path
  kMailto = 3,       // target: the address after "mailto:"
  kDestination = 4,  // target: the zero-based page index in decimal
};

struct PageLink {
  // The annotation's rectangle as the annotation gives it (not normalised).
  CPdfiumRect rect;
  PageLinkKind kind = PageLinkKind::kNone;
  std::wstring target;
  // Set once the link has been attached to a word or a raster element.
  bool used = false;
};
