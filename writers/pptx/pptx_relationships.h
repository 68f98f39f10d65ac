#pragma once

// The relationships parts of the presentation, a slide, the slide master
// and a slide layout, with the typed adders each of them needs. Targets are
// package part names (such as /ppt/slides/slide2.xml), written relative to
// the owning part's folder; each adder answers the number of the
// relationship's id ("rId" + number), 0 when the part has no root.

#include <cstdint>
#include <string>

#include "writers/ooxml/opc_relationships.h"

// ppt/_rels/presentation.xml.rels.
class CPptxPresentationRelationships : public COpcRelationships {
 public:
  CPptxPresentationRelationships();

  uint64_t AddViewProps(const std::wstring& target);
  uint64_t AddPresProps(const std::wstring& target);
  uint64_t AddTableStyles(const std::wstring& target);
  uint64_t AddSlideMaster(const std::wstring& target);
  uint64_t AddSlide(const std::wstring& target);
};

// The relationships of one slide, in ppt/slides/_rels.
class CPptxSlideRelationships : public COpcRelationships {
 public:
  CPptxSlideRelationships(const std::wstring& folder, const std::wstring& name);

  uint64_t AddSlideLayout(const std::wstring& target);
  // AddImage of the base adds the picture relationships.
  uint64_t AddSlide(const std::wstring& target);
};

// The relationships of the slide master, in ppt/slideMasters/_rels.
class CPptxSlideMasterRelationships : public COpcRelationships {
 public:
  CPptxSlideMasterRelationships(const std::wstring& folder, const std::wstring& name);

  uint64_t AddSlideLayout(const std::wstring& target);
};

// The relationships of one slide layout, in ppt/slideLayouts/_rels.
class CPptxSlideLayoutRelationships : public COpcRelationships {
 public:
  CPptxSlideLayoutRelationships(const std::wstring& folder, const std::wstring& name);

  uint64_t AddSlideMaster(const std::wstring& target);
};
