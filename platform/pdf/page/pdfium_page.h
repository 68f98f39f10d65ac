#pragma once

// CPdfiumPage: one page of a document: its geometry (from the page
// dictionary and its ancestors) and its content as page objects. The page
// counts itself in the document's page data while its content is parsed,
// so that the caches it uses are not forced away under it.

#include "platform/pdf/document/pdfium_page_geometry.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CPdfiumPage : public CPdfiumPageObjects, public CPdfiumPageGeometry {
 public:
  CPdfiumPage();
  ~CPdfiumPage() override;

  // Loads the page of `dict` in `document` (either may be null): its
  // geometry, resources (inherited), box and transparency group;
  // `caching` lets the page keep parsed resources in the document's page
  // data. The content is not parsed.
  void Load(CPdfiumDocument* document, CPdfiumDictionary* dict, bool caching);
  // Gives a page made without a dictionary its dictionary, reading its
  // geometry and resources again (parsed content is dropped).
  void SetPageDict(CPdfiumDictionary* dict);
  bool IsCaching() const { return caching_; }
  // Loads the page of `dict` in the document of `source` as a page that
  // lists the same objects as `source` without owning them (removing one
  // leaves it alive) and counts as parsed, so that changes to its list
  // leave `source` as it was. Objects added to it afterwards belong to
  // whoever added them.
  void LoadSharing(const CPdfiumPage& source, CPdfiumDictionary* dict);

  CPdfiumDocument* GetDocument() const { return CPdfiumPageObjects::GetDocument(); }
  bool IsPage() const override { return true; }

  // Starts parsing the content (state 1); ContinueParse goes on. Nothing
  // when the content is parsed or being parsed.
  void StartParse();
  // Parses the whole content at once (nothing when parsed already).
  void ParseContent();
  void ClearParsedContent() override;

 protected:
  void OnParsed() override;

 private:
  void ReadHolder();

  bool caching_ = false;
  bool counted_ = false;
};
