#pragma once

// PPTTextParagraph: one paragraph of a text box, owning the paragraph run at
// its position in the box's StyleTextPropAtom. Its text is "\r" until one
// of its runs receives text, then the concatenation of its runs' texts.
// Counts are in UTF-16 code units: a character above U+FFFF counts 2, as
// the TextCharsAtom stores it as a surrogate pair.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/text_targets.h"
#include "writers/office97/ppt/records/document_container.h"

namespace ppt97 {

class CPptTextBox;
class PPTTextParagraphProperties;
class ppt_text_run;

class PPTTextParagraph final : public IWriterParagraph, public std::enable_shared_from_this<PPTTextParagraph> {
 public:
  PPTTextParagraph(const std::shared_ptr<CPptTextBox>& textBox, std::shared_ptr<DocumentContainer> fontContext,
                   size_t paragraphRun);
  ~PPTTextParagraph() override = default;

  // Slots 0 to 3: no rectangle; the tag is kept for the caller only.
  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return static_cast<int32_t>(tag_); }
  void SetZOrder(int32_t tag) override { tag_ = static_cast<uint32_t>(tag); }
  // Slot 4: resets the paragraph run to zero with count = text length + 1
  // and returns the properties.
  std::shared_ptr<IParagraphProperties> NewProperties() override;
  // Slot 5: a new run with an all-zero character run; empty without the
  // text box.
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // Slots 6, 8: empty.
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override { return nullptr; }
  std::wstring GetEndText() override { return GetText(); }
  std::shared_ptr<void> Finish() override { return nullptr; }

  // The text, rebuilt first when a run's text changed.
  const std::wstring& GetText();
  const std::vector<std::shared_ptr<ppt_text_run>>& GetRuns() const { return runs_; }
  const std::shared_ptr<PPTTextParagraphProperties>& GetProperties() const { return properties_; }
  // Copies the source's paragraph run whole, then sets the count; throws
  // std::invalid_argument for an empty source.
  void set_paragraph_properties(const std::shared_ptr<PPTTextParagraphProperties>& source);
  // After a run's text changed: marks the paragraph and its text box for
  // rebuilding.
  void Rebuild();
  // The paragraph's text and counts from its runs, when marked; the box
  // passes its StyleTextPropAtom (it cannot be locked while it is being
  // destroyed).
  void FinishText();
  void FinishText(const std::shared_ptr<StyleTextPropAtom>& atom);

 private:
  std::shared_ptr<PPTTextParagraphProperties> properties_;
  std::weak_ptr<CPptTextBox> textBox_;
  std::vector<std::shared_ptr<ppt_text_run>> runs_;
  std::shared_ptr<DocumentContainer> fontContext_;
  std::wstring text_ = L"\r";
  uint32_t tag_ = 0;
  bool rebuild_ = false;
};

// The length of `text` in UTF-16 code units.
uint32_t Utf16Length(const std::wstring& text);

}  // namespace ppt97
