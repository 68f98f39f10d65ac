/*
 * Builds the style sheet on the base part's document, then appends its node there as content to
 * save.
 */
#include "writers/xlsx/xlsx_styles_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/xlsx/sml/style_sheet.h"

CXlsxStylesPart::CXlsxStylesPart()
    : COpcPart(L"/xl/", L"styles.xml"), styleSheet_(std::make_shared<sml::CStyleSheet>(GetDocument())) {
  GetDocument()->GetNode()->append_node(styleSheet_->GetNode());
}
