/*
 * Holds the context shared by the colour-space converters and reaches the converter and the
 * platform document through the walker, giving null when a link is absent. Derived classes call
 * CanWork before they use either.
 */
#include "pdf/security/pdfa/pdfa_color_space_converter.h"

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/page/pdfium_page_objects.h"

CPdfAColorSpaceConverter::CPdfAColorSpaceConverter(CPdfAContentWalker* walker, bool inlineImage,
                                                   std::shared_ptr<CPdfObjectHolder> holder, uint32_t depth)
    : walker_(walker), inline_(inlineImage), holder_(std::move(holder)), depth_(depth) {}

CPdfAColorSpaceConverter::~CPdfAColorSpaceConverter() = default;

CPdfAConverter* CPdfAColorSpaceConverter::Converter() const { return walker_ ? walker_->GetConverter() : nullptr; }

CPdfiumDocument* CPdfAColorSpaceConverter::Document() const {
  CPdfiumPageObjects* list = walker_ ? walker_->GetList() : nullptr;
  return list ? list->GetDocument() : nullptr;
}

// A depth equal to the limit still works; one more fails, which bounds the recursion through
// nested arrays.
bool CPdfAColorSpaceConverter::CanWork() const {
  return Converter() && Document() && holder_ && depth_ <= kPdfAMaxColorSpaceDepth;
}
