/*
 * Holds one run's text and passes a change on: the character run gets its count at once, while the
 * paragraph is only marked and joins its text later. The paragraph owns the run, so the run refers
 * back to it weakly.
 */
#include "writers/office97/ppt/builder/ppt_text_run.h"

#include <stdexcept>

#include "writers/office97/ppt/builder/ppt_text_paragraph.h"
#include "writers/office97/ppt/builder/ppt_text_run_props.h"

namespace ppt97 {

ppt_text_run::ppt_text_run(std::shared_ptr<ppt_text_run_props> props, const std::shared_ptr<PPTTextParagraph>& paragraph,
                           std::shared_ptr<DocumentContainer> fontContext)
    : props_(std::move(props)), paragraph_(paragraph), fontContext_(std::move(fontContext)) {}

std::shared_ptr<IRunProperties> ppt_text_run::NewProperties() { return props_; }

void ppt_text_run::SetText(const std::wstring& text, int32_t keepSpaces) {
  try {
    if (keepSpaces) {
      text_ = text;
    } else {
      const size_t first = text.find_first_not_of(L' ');
      // Text made only of spaces becomes empty, and spaces between words stay: "  a b " becomes "a
      // b".
      text_ = first == std::wstring::npos ? std::wstring() : text.substr(first, text.find_last_not_of(L' ') - first + 1);
    }
    props_->SetCharCount(Utf16Length(text_));
    if (auto paragraph = paragraph_.lock()) paragraph->Rebuild();
  } catch (...) {
  }
}

void ppt_text_run::set_run_props(const std::shared_ptr<ppt_text_run_props>&) {
  throw std::logic_error("error ppt_text_run set_run_props");
}

}  // namespace ppt97
