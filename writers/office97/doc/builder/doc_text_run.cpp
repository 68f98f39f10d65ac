#include "writers/office97/doc/builder/doc_text_run.h"

#include <utility>

#include "writers/office97/doc/builder/doc_run_properties.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

namespace {

constexpr uint32_t kFieldInstruction = 19;

// Word's optional hyphen, which a soft hyphen (U+00AD) becomes in the story.
constexpr char32_t kOptionalHyphen = 0x1F;

// The most characters whose room a thread keeps for the next run's text.
constexpr size_t kKeptTextRoom = 4096;

void ToStoryText(const std::wstring& text, std::u32string& out) {
  out.resize(text.size());
  char32_t* to = out.data();
  for (wchar_t c : text) {
    const auto code = static_cast<char32_t>(static_cast<uint32_t>(c));
    *to++ = code == 0xAD ? kOptionalHyphen : code;
  }
}

}  // namespace

std::u32string EnclosurePrefix(int32_t enclosure) {
  if (enclosure == 0) return {};
  static const char32_t kEnclosures[] = {U'\u25CB', U'\u25A1', U'\u25B3', U'\u25C7'};
  std::u32string prefix = U" eq \\o\\ac(";
  if (enclosure >= 1 && enclosure <= 4) prefix.push_back(kEnclosures[enclosure - 1]);
  prefix.push_back(U',');
  return prefix;
}

CDocTextRun::CDocTextRun(const std::shared_ptr<CWordFile>& file, bool inTextBox, bool inTable, int32_t enclosure,
                         std::shared_ptr<CFaceAnswer> faces)
    : file_(file), faces_(std::move(faces)), enclosure_(enclosure), inTextBox_(inTextBox), inTable_(inTable) {
  if (!file) return;
  // The new run takes none of the run before's formatting.
  if (!file->StartCharacterRun(inTextBox ? 1 : 0, inTable, &CDocRunProperties::IsNotInherited)) return;
  const StoryPtr& story = inTextBox ? file->textBoxStory : file->mainStory;
  if (!story) return;
  run_ = story->GetCurrentCharacterRun();
}

CDocTextRun::CDocTextRun(const std::shared_ptr<WordDocumentProperties>& story, int32_t enclosure,
                         const std::shared_ptr<CWordFile>& fontFile, std::shared_ptr<CFaceAnswer> faces)
    : story_(story), faces_(std::move(faces)), enclosure_(enclosure) {
  file_ = fontFile;
  if (!story) return;
  if (!story->StartCharacterRun(false, &CDocRunProperties::IsNotInherited)) return;
  run_ = story->GetCurrentCharacterRun();
}

std::shared_ptr<IRunProperties> CDocTextRun::NewProperties() {
  if (!properties_) {
    auto run = run_.lock();
    if (!run) return nullptr;
    properties_.emplace(run, file_.lock(), faces_);
  }
  // Shares the run's ownership (a run is always made shared; without an
  // owner the properties would outlive it).
  std::shared_ptr<CDocTextRun> self = weak_from_this().lock();
  if (!self) return nullptr;
  return std::shared_ptr<IRunProperties>(std::move(self), &*properties_);
}

void CDocTextRun::SetText(const std::wstring& text, int32_t) {
  // The run's settings go into its record before its text is placed.
  if (properties_) properties_->Apply();
  const std::u32string prefix = EnclosurePrefix(enclosure_);
  // The story text, in room kept on the thread from the run before.
  thread_local std::u32string body;
  ToStoryText(text, body);
  struct Release {
    ~Release() {
      if (body.capacity() > kKeptTextRoom) std::u32string().swap(body);
    }
  } release;
  if (auto story = story_.lock()) {
    if (!prefix.empty()) {
      story->AppendFieldBegin(false);
      story->AppendText(prefix, false, kFieldInstruction);
    }
    story->AppendText(body, false, 0);
    if (!prefix.empty()) {
      story->AppendText(U")", false, 0);
      story->AppendFieldEnd(false);
    }
    return;
  }
  auto file = file_.lock();
  if (!file) return;
  if (!prefix.empty()) {
    file->AppendFieldBegin(inTextBox_, inTable_);
    file->AppendText(prefix, inTextBox_, inTable_, kFieldInstruction);
  }
  file->AppendText(body, inTextBox_, inTable_, 0);
  if (!prefix.empty()) {
    file->AppendText(U")", inTextBox_, inTable_, 0);
    file->AppendFieldEnd(inTextBox_, inTable_);
  }
}

}  // namespace doc97
