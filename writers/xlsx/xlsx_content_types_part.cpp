/*
 * Registers a workbook's parts with their content types. The constructor sets the default for the
 * "jpg" extension, so pictures need no override of their own, while each Add method converts a
 * part name to UTF-8 and pairs it with one fixed type.
 */
#include "writers/xlsx/xlsx_content_types_part.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/xml_text.h"

CXlsxContentTypesPart::CXlsxContentTypesPart() { AddDefault("jpg", ooxml::content_type::kJpeg); }

void CXlsxContentTypesPart::AddWorkbookOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kWorkbook);
}

void CXlsxContentTypesPart::AddStylesOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kSheetStyles);
}

void CXlsxContentTypesPart::AddWorksheetOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kWorksheet);
}

void CXlsxContentTypesPart::AddDrawingOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kDrawing);
}
