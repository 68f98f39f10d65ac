/*
 * Fills one text paragraph with properties, runs and links, then gives its end mark the look of
 * the last run. Plain and linked runs both go through AppendRun, which puts them ahead of the end
 * mark and records them in runs_. Finish reads the last entry of runs_, so it belongs after all
 * runs have been added and formatted.
 */
#include "writers/pptx/pptx_paragraph.h"

#include <algorithm>

#include "writers/pptx/dml/dml_text_run.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/pptx_hyperlink.h"
#include "writers/pptx/pptx_paragraph_format.h"

CPptxParagraph::CPptxParagraph(std::shared_ptr<dml::CTextParagraph> paragraph,
                               std::shared_ptr<CPptxSlidePart> slide, bool inCell,
                               std::shared_ptr<dml::CTableCellProperties> cellTop, int64_t cellHeight)
    : slide_(std::move(slide)),
      paragraph_(std::move(paragraph)),
      inCell_(inCell),
      cellTop_(std::move(cellTop)),
      cellHeight_(cellHeight) {}

std::shared_ptr<IParagraphProperties> CPptxParagraph::NewProperties() {
  // Existing properties make this return null, so a paragraph's properties are handed out only
  // once.
  if (!paragraph_ || !paragraph_->GetNode() || paragraph_->FindPPr()) return nullptr;
  auto properties = paragraph_->AddPPr();
  if (!properties) return nullptr;
  paragraph_->AddEndParaRPr();
  return std::make_shared<CPptxParagraphFormat>(std::move(properties), inCell_, cellTop_, cellHeight_);
}

std::shared_ptr<CDmlTextRun> CPptxParagraph::AppendRun() {
  if (!paragraph_ || !paragraph_->GetNode()) return nullptr;
  // Runs go in front of the end mark that NewProperties may already have added, because the format
  // requires it to be the last child.
  XmlNodeRecord* end = paragraph_->FindChild("a:endParaRPr");
  auto element = std::make_shared<dml::CTextRun>(paragraph_->GetDocument(),
                                                 paragraph_->AddChildBefore(end, "a:r"));
  auto run = std::make_shared<CDmlTextRun>(std::move(element));
  runs_.push_back(run);
  return run;
}

std::shared_ptr<IWriterRun> CPptxParagraph::NewRun(int32_t) { return AppendRun(); }

std::shared_ptr<IWriterHyperlink> CPptxParagraph::NewHyperlink() {
  // Checked before AppendRun, so a paragraph that cannot carry links is not left with an empty
  // run.
  if (!slide_) return nullptr;
  std::shared_ptr<CDmlTextRun> run = AppendRun();
  if (!run) return nullptr;
  return std::make_shared<CPptxHyperlink>(slide_, std::move(run));
}

// The result is null on success as well as on failure, so it tells the caller nothing.
std::shared_ptr<void> CPptxParagraph::Finish() {
  if (runs_.empty() || !paragraph_ || !paragraph_->GetNode()) return nullptr;
  auto end = paragraph_->AddEndParaRPr();
  if (!end) return nullptr;
  std::shared_ptr<CDmlRunFormat> format = runs_.back()->GetFormat();
  std::shared_ptr<dml::CTextCharacterProperties> last = format ? format->GetElement() : nullptr;
  if (!last || !last->GetNode()) return nullptr;
  // The size is capped at INT32_MAX so that the signed cast cannot turn it negative.
  end->SetSz(static_cast<int32_t>(std::min<uint32_t>(last->GetSz(), INT32_MAX)));
  // Each font is copied only if the last run names it; otherwise the end mark gets no such
  // element.
  if (auto font = last->FindLatin()) end->AddLatin()->SetTypeface(font->GetTypeface());
  if (auto font = last->FindEa()) end->AddEa()->SetTypeface(font->GetTypeface());
  if (auto font = last->FindCs()) end->AddCs()->SetTypeface(font->GetTypeface());
  return nullptr;
}
