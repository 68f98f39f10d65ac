/*
 * Joins the texts of a paragraph's runs and keeps the counts of its paragraph run and character
 * runs in step with them. A run's new text only sets a flag here and in the box; the joining waits
 * until the text or properties are next needed or the box finishes. Runs are held strongly and the
 * box weakly, so no run can be added once the box is gone.
 */
#include "writers/office97/ppt/builder/ppt_text_paragraph.h"

#include <stdexcept>

#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/builder/ppt_text_paragraph_properties.h"
#include "writers/office97/ppt/builder/ppt_text_run.h"
#include "writers/office97/ppt/builder/ppt_text_run_props.h"

namespace ppt97 {

// Where wchar_t has 16 bits a surrogate pair is already two elements, so U+1F600 counts 2 with
// either width.
uint32_t Utf16Length(const std::wstring& text) {
  uint32_t length = 0;
  for (wchar_t c : text) length += static_cast<uint32_t>(c) > 0xFFFFu ? 2u : 1u;
  return length;
}

PPTTextParagraph::PPTTextParagraph(const std::shared_ptr<CPptTextBox>& textBox,
                                   std::shared_ptr<DocumentContainer> fontContext, size_t paragraphRun)
    : textBox_(textBox), fontContext_(std::move(fontContext)) {
  properties_ = std::make_shared<PPTTextParagraphProperties>(textBox->GetStyleTextProp(), paragraphRun);
}

std::shared_ptr<IParagraphProperties> PPTTextParagraph::NewProperties() {
  try {
    FinishText();
    TextPFRun& run = properties_->GetTextRun();
    run = TextPFRun{};
    // The pending text has to be joined before this, as the count comes from it: "abc" gives 4,
    // one more for the paragraph's end.
    run.count = Utf16Length(text_) + 1;
    return properties_;
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<IWriterRun> PPTTextParagraph::NewRun(int32_t) {
  try {
    auto textBox = textBox_.lock();
    if (!textBox) return nullptr;
    auto atom = textBox->GetStyleTextProp();
    atom->rgTextCFRun.emplace_back();
    auto props = std::make_shared<ppt_text_run_props>(atom, static_cast<int32_t>(atom->rgTextCFRun.size() - 1),
                                                      fontContext_);
    auto run = std::make_shared<ppt_text_run>(props, shared_from_this(), fontContext_);
    runs_.push_back(run);
    return run;
  } catch (...) {
    return nullptr;
  }
}

void PPTTextParagraph::set_paragraph_properties(const std::shared_ptr<PPTTextParagraphProperties>& source) {
  if (!source) throw std::invalid_argument("error PPTTextParagraph set_paragraph_properties");
  FinishText();
  properties_->GetTextRun() = source->GetTextRun();
  // The copied run brought the source's count along, so this paragraph's own count must be set
  // after the copy.
  properties_->SetCharCount(Utf16Length(text_) + 1);
}

const std::wstring& PPTTextParagraph::GetText() {
  FinishText();
  return text_;
}

void PPTTextParagraph::Rebuild() {
  rebuild_ = true;
  if (auto textBox = textBox_.lock()) textBox->MarkForRebuild();
}

void PPTTextParagraph::FinishText() {
  if (!rebuild_) return;
  // A paragraph with runs has its box's StyleTextPropAtom already.
  auto textBox = textBox_.lock();
  FinishText(textBox && !runs_.empty() ? textBox->GetStyleTextProp() : nullptr);
}

void PPTTextParagraph::FinishText(const std::shared_ptr<StyleTextPropAtom>& atom) {
  if (!rebuild_) return;
  rebuild_ = false;
  text_.clear();
  if (!runs_.empty() && atom && !atom->rgTextCFRun.empty()) {
    for (const auto& run : runs_) {
      text_ += run->GetText();
      run->GetProperties()->SetCharCount(Utf16Length(run->GetText()));
    }
    // The last run also counts the paragraph's end, so that the character runs add up to the
    // paragraph run: "ab" and "c" count 2 and 2, the paragraph 4.
    runs_.back()->GetProperties()->SetCharCount(Utf16Length(runs_.back()->GetText()) + 1);
  }
  properties_->SetCharCount(Utf16Length(text_) + 1);
}

}  // namespace ppt97
