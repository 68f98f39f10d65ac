#include "textedit/compare/compare_page_graphics.h"

namespace textedit::compare {

// Path and image items are not made yet: a page compares by its text and
// its rendered signature only.
void CollectGraphicsCompareItem(CPdfiumPageObject* /*object*/, const PdfMatrix& /*matrix*/, uint32_t /*pageIndex*/,
                                const std::shared_ptr<CCompareState>& /*state*/, CCompareChildren* /*children*/) {}

}  // namespace textedit::compare
