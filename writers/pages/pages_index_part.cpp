/*
 * Drives the four part files through the life of the document: Write opens them, AddPage moves
 * them on together, and Finish joins them into the index. Write has to come first, as it creates
 * the part objects that the other two calls use.
 */
#include "writers/pages/pages_index_part.h"

#include <string>

#include "writers/pages/pages_document_model.h"
#include "writers/pages/sf/sf_namespaces.h"

namespace pages {

#define PAGES_QUOTE(text) "\"" text "\""

const char kPagesIndexStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
    "<sl:document xmlns:sfa=\"http://developer.apple.com/namespaces/sfa\""
    " xmlns:sf=\"http://developer.apple.com/namespaces/sf\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:sl=\"http://developer.apple.com/namespaces/sl\""
    " sl:version=\"92008102400\" sl:generator=\"slingshot\">\n";

bool CPagesIndexPart::Write(CPagesDocumentModel* model) {
  if (!model || written_) return false;
  written_ = true;
  opened_ = Open(model->packageFolder + L"index.xml");
  printInfo_ = std::make_unique<CPagesPrintInfoPart>();
  bool parts = printInfo_->Write(model);
  styleSheet_ = std::make_unique<CPagesStyleSheetPart>();
  // The call stands before && so that a part is still opened when an earlier one has failed;
  // AddPage and Finish use all four.
  parts = styleSheet_->Write(model) && parts;
  // Drawables and text storage keep a pointer to the style sheet, so it has to be made before
  // them.
  drawables_ = std::make_unique<CPagesDrawablesPart>(styleSheet_.get());
  parts = drawables_->Write(model) && parts;
  textStorage_ = std::make_unique<CPagesTextStoragePart>(styleSheet_.get());
  parts = textStorage_->Write(model) && parts;
  partsOpened_ = parts;
  if (opened_) CPagesXmlPart::Write(kPagesIndexStart);
  SetTail(kPagesIndexTail);
  return true;
}

bool CPagesIndexPart::AddPage(CPagesDocumentModel* model) {
  if (!model) return false;
  if (!written_) {
    ++model->pageIndex;
    return false;
  }
  printInfo_->AddPage(model->pageIndex);
  textStorage_->AddPage(model);
  styleSheet_->AddPage();
  drawables_->BeginPage(model->pageIndex);
  // Raised last, because the parts above read the index of the page being started.
  ++model->pageIndex;
  return true;
}

bool CPagesIndexPart::Finish(CPagesDocumentModel* model) {
  if (!written_) return false;
  printInfo_->WritePrintInfo(model);
  CPagesXmlPart* parts[] = {printInfo_.get(), styleSheet_.get(), drawables_.get(), textStorage_.get()};
  bool complete = opened_ && partsOpened_;
  for (CPagesXmlPart* part : parts) {
    // All parts are closed before any is appended, since closing writes out what they still hold,
    // such as the last page's drawables. They are discarded only after the joining, which reads
    // them by path.
    part->Close();
    complete = part->IsWritable() && complete;
  }
  for (CPagesXmlPart* part : parts) complete = AppendFile(part->GetPath()) && complete;
  for (CPagesXmlPart* part : parts) part->Discard();
  Close();
  complete = IsWritable() && complete;
  printInfo_->Release();
  styleSheet_->Release();
  drawables_->Release();
  textStorage_->Release();
  return complete;
}

}  // namespace pages
