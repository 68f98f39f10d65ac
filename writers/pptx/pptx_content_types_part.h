#pragma once

// CPptxContentTypesPart: [Content_Types].xml of a presentation. After the
// package layer's defaults "rels" and "xml" it declares "jpg" as
// "image/jpeg", the one extension the slide pictures use, and it offers one
// override per PresentationML part kind, appended in the order of the calls.

#include <string>

#include "writers/ooxml/opc_content_types_part.h"

class CPptxContentTypesPart : public COpcContentTypesPart {
 public:
  CPptxContentTypesPart();

  // Overrides for a full part name such as /ppt/slides/slide1.xml.
  void AddPresentationOverride(const std::wstring& partName);
  void AddViewPropsOverride(const std::wstring& partName);
  void AddPresPropsOverride(const std::wstring& partName);
  void AddTableStylesOverride(const std::wstring& partName);
  void AddSlideMasterOverride(const std::wstring& partName);
  void AddSlideLayoutOverride(const std::wstring& partName);
  void AddSlideOverride(const std::wstring& partName);
};
