#pragma once

// CXlsxContentTypesPart: [Content_Types].xml of a workbook: the defaults
// "rels", "xml" and "jpg" (every media file is a JPEG stored under that
// extension), and an Override per workbook, styles, worksheet and drawing
// part.

#include <string>

#include "writers/ooxml/opc_content_types_part.h"

class CXlsxContentTypesPart : public COpcContentTypesPart {
 public:
  CXlsxContentTypesPart();

  void AddWorkbookOverride(const std::wstring& partName);
  void AddStylesOverride(const std::wstring& partName);
  void AddWorksheetOverride(const std::wstring& partName);
  void AddDrawingOverride(const std::wstring& partName);
};
