/*
 * Keeps the largest page size in the model and prints it at the end. Write comes first, since it
 * zeroes the size; UpdatePageSize then takes the pages, and WritePrintInfo comes last because it
 * prints what the model holds at that moment.
 */
#include "writers/pages/pages_print_info_part.h"

#include "writers/pages/pages_document_model.h"

namespace pages {

bool CPagesPrintInfoPart::Write(CPagesDocumentModel* model) {
  if (!model || !Open(model->packageFolder + L"printinfo.xml")) return false;
  model->pageSize = PagesPageSize();
  return true;
}

bool CPagesPrintInfoPart::UpdatePageSize(CPagesDocumentModel* model, float width, float height) {
  if (!model) return false;
  // Width and height grow apart: pages of 600 by 800 and 800 by 600 give 800 by 800, a size
  // neither page has.
  if (width > model->pageSize.width) model->pageSize.width = width;
  if (height > model->pageSize.height) model->pageSize.height = height;
  return true;
}

bool CPagesPrintInfoPart::WritePrintInfo(CPagesDocumentModel* model) {
  if (!model) return false;
  CXmlNode root = CXmlNode::NewElement(GetDocument(), "sl:slprint-info", {});
  root.SetAttributeFloat("sl:page-width", model->pageSize.width);
  root.SetAttributeFloat("sl:page-height", model->pageSize.height);
  root.SetAttributeInt("sl:page-scale", 1);
  CXmlNode margins(GetDocument(), root.AddChild("sf:page-margins"));
  for (const char* name : {"sf:top", "sf:left", "sf:bottom", "sf:right", "sf:header", "sf:footer"})
    margins.SetAttributeInt(name, 0);
  PrintNode(root.GetNode(), true);
  DetachChildren(root.GetNode());
  return true;
}

}  // namespace pages
