#include "writers/office97/doc/builder/doc_layout_target.h"

#include <new>

#include "layout/export/unit_rounding.h"
#include "writers/office97/doc/builder/doc_layout_page.h"
#include "writers/office97/doc/builder/doc_paragraph.h"
#include "writers/office97/doc/builder/doc_running_story.h"
#include "writers/office97/doc/builder/doc_table.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

namespace {

// sprmSBkc: the section starts on a new page.
constexpr uint8_t kBreakNewPage = 2;

// The last character of the pieces; 0 when they hold none.
char32_t LastCharacter(const TextPieces& pieces) {
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (!piece->text.empty()) return piece->text.back();
  }
  return 0;
}

}  // namespace

CDocLayoutTarget::CDocLayoutTarget(std::shared_ptr<CWordFile> file) : file_(std::move(file)) {}

CDocLayoutTarget::~CDocLayoutTarget() = default;

std::shared_ptr<ILayoutPage> CDocLayoutTarget::StartPage() {
  if (!file_) return nullptr;
  auto self = shared_from_this();
  bool sectionStarted = true;
  int32_t leadingTwips = 0;
  if (pageCount_ != 0) {
    bool newSection = AppendSectionBreak(*file_);
    if (newSection) {
      auto section = file_->mainStory->GetCurrentSection();
      if (section) {
        ResetSectionBreakKind(*section, true)->value = kBreakNewPage;
      } else {
        newSection = false;
      }
    }
    // A main text without content takes no section break: a page break
    // still starts the page.
    if (!newSection) file_->AppendBreak(false);
    sectionStarted = newSection;
    ++pageCount_;
  } else {
    pageCount_ = 1;
    // The blank document's own paragraph stays in front of the first
    // page: a hairline of its own, and the page's text starts the next.
    // The page's top margin gives up the hairline's height, so that its
    // text starts where the text of every later page starts.
    auto lone = file_->mainStory->LastParagraphRun();
    if (file_->GetCcpText() == 1 && lone && lone->text == std::u32string(1, U'\r') && file_->StartParagraphRun()) {
      CDocParagraph::MakeHairline(*lone);
      leadingTwips = CDocParagraph::kHairlineTwips;
    }
  }
  auto page = std::make_shared<CDocLayoutPage>(self, sectionStarted, leadingTwips);
  // A page sharing the section before it shares its stories.
  for (int kind = 0; kind < 2 && sectionStarted; ++kind) {
    if (running_[kind]) SetRunningStory(kind == 1, MakeDocRunningStory(file_, nullptr));
  }
  return page;
}

void CDocLayoutTarget::SetRunningStory(bool footer, const std::shared_ptr<WordDocumentProperties>& story) {
  if (!file_ || !story || file_->mainStory->sections.empty()) return;
  const auto& section = file_->mainStory->sections.back();
  if (!section) return;
  auto& entries = file_->runningStories;
  if (entries.empty() || entries.back().section.lock() != section) {
    CWordFile::RunningStories entry;
    entry.section = section;
    entries.push_back(std::move(entry));
  }
  (footer ? entries.back().footer : entries.back().header) = story;
  running_[footer ? 1 : 0] = true;
}

bool CDocLayoutTarget::AppendSectionBreak(CWordFile& file) {
  const auto& story = *file.mainStory;
  if (CDocTable::EndsWithTable(story)) {
    if (auto closing = CDocParagraph::LastWithText(story)) CDocParagraph::MakeHairline(*closing);
  } else {
    file.AppendParagraphEnd(false, false);
  }
  if (!file.AppendBreak(true)) return false;
  auto mark = CDocParagraph::LastWithText(story);
  if (mark && mark->text == std::u32string(1, U'\x0C')) CDocParagraph::MakeHairline(*mark);
  return true;
}

int32_t CDocLayoutTarget::FontSizeToUnits(float points) { return TruncateToInt32(static_cast<double>(points * 2.0f)); }

uint32_t CDocLayoutTarget::GetKind() { return kLayoutTargetWord97; }

int32_t CDocLayoutTarget::Save(const std::shared_ptr<office97::CCompoundStorage>& storage) {
  if (!file_ || !storage) return 0;
  // Paragraph marks are written in front of the next paragraph, so the
  // last paragraph has none yet; the main text must end in one (readers
  // such as catdoc drop a paragraph without its mark). A text ending in a
  // section or page break keeps that end.
  if (file_->mainStory) {
    const char32_t last = LastCharacter(file_->mainStory->pieces);
    if (last != 0 && last != kParagraphMark && last != kBreakMark) file_->AppendParagraphEnd(false, false);
  }
  file_->ApplyPageBackground(pageCount_);
  return file_->Save(storage) ? 1 : 0;
}

std::shared_ptr<CDocLayoutTarget> CreateDocLayoutTarget() {
  std::shared_ptr<CWordFile> file;
  try {
    file = CreateWordFile(nullptr);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    file.reset();
  }
  return std::make_shared<CDocLayoutTarget>(std::move(file));
}

}  // namespace doc97
