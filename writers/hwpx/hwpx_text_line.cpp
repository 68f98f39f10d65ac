/*
 * Makes text bodies without a cell list, which sends their paragraphs to the section.
 */
#include "writers/hwpx/hwpx_text_line.h"

#include "writers/hwpx/hwpx_text_body.h"

namespace hwpx {

std::shared_ptr<IWriterParagraph> CHwpxTextLine::NewParagraph() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextBody>(target_);
}

}  // namespace hwpx
