#pragma once

// ppt_text_run: one run of a paragraph. Its text, once set, rebuilds the
// paragraph and the text box's text.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/office97/ppt/records/document_container.h"

namespace ppt97 {

class PPTTextParagraph;
class ppt_text_run_props;

class ppt_text_run final : public IWriterRun {
 public:
  ppt_text_run(std::shared_ptr<ppt_text_run_props> props, const std::shared_ptr<PPTTextParagraph>& paragraph,
               std::shared_ptr<DocumentContainer> fontContext);
  ~ppt_text_run() override = default;

  // Slot 0.
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Slot 1: without `keepSpaces`, leading and trailing U+0020 are removed;
  // the character count becomes the text's UTF-16 length and the paragraph
  // is rebuilt.
  void SetText(const std::wstring& text, int32_t keepSpaces) override;

  const std::wstring& GetText() const { return text_; }
  const std::shared_ptr<ppt_text_run_props>& GetProperties() const { return props_; }
  // Copies nothing: always throws std::logic_error.
  [[noreturn]] void set_run_props(const std::shared_ptr<ppt_text_run_props>& source);

 private:
  std::shared_ptr<ppt_text_run_props> props_;
  std::weak_ptr<PPTTextParagraph> paragraph_;
  std::shared_ptr<DocumentContainer> fontContext_;
  std::wstring text_;
};

}  // namespace ppt97
