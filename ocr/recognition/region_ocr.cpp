/*
 * Reads the characters inside one rectangle of an image file. The rectangle is cut out, passed
 * through a temporary BMP and given to the engine as raw pixels; once the document is processed,
 * the text blocks, whether direct or in table cells, are walked character by character. Failures
 * are silent: the functions return early or skip an item, and records already appended stay in the
 * output, so an empty result may mean no text or a failed step. Boxes are copied as the engine
 * reports them for the cropped picture, without adding the region's corner.
 */
#include "ocr/recognition/region_ocr.h"

#include <unistd.h>

#include <cmath>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "ocr/engine/fr_engine_string.h"
#include "platform/image/image_codec.h"
#include "platform/ocr/ocr_counted.h"

namespace {

using ocr::OcrPtr;

// Only negative results are failures. A positive one such as kOcrFalseResult passes, which is why
// callers also check the returned pointers for null.
bool Ok(ocr::OcrResult result) { return result >= 0; }

// Writes all of `bytes` to the descriptor.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  // A single write may take fewer bytes than it was given. If 4096 of 10000 bytes go out first,
  // the next call starts at offset 4096 with 5904 left. A result of 0 counts as failure, so the
  // loop can't spin without progress.
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// The work file: the crop saved as BMP in the private temporary folder,
// written through its descriptor and removed when it goes.
class CWorkFile {
 public:
  CWorkFile() = default;
  ~CWorkFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // A copy would hold the same path, and the first of the two to go would remove the file under
  // the other.
  CWorkFile(const CWorkFile&) = delete;
  CWorkFile& operator=(const CWorkFile&) = delete;

  bool Write(const image::PixelImage& picture) {
    std::vector<uint8_t> bytes;
    if (image::Encode(picture, image::ImageFormat::kBmp, &bytes) != image::Status::kOk) return false;
    int fd = -1;
    if (!GetTempFilePath(&path_, &fd)) {
      // An empty path marks that there is no file to remove, so the destructor won't unlink a name
      // this object did not create.
      path_.clear();
      return false;
    }
    bool written = WriteAll(fd, bytes);
    // The descriptor is closed whether or not the writing succeeded, and an error reported only on
    // closing counts as a failed write too. The path stays set in either case, so a partial file
    // is still removed.
    if (close(fd) != 0) written = false;
    return written;
  }
  // Removes the file now.
  void Remove() {
    if (!path_.empty()) unlink(path_.c_str());
    // Keeps the destructor from unlinking the same name a second time, when it could already
    // belong to another file.
    path_.clear();
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

// Appends one record for each character whose box and first variant can be read; further variants
// are ignored. The output is not cleared, so several blocks can be collected into one list.
void CollectTextBlockChars(const CFREnginePtr& engine, ocr::IOcrTextBlock* block, std::vector<OcrCharRecord>* out) {
  if (!engine || !block || !out) return;
  OcrPtr<ocr::IOcrText> text;
  if (!Ok(block->GetText(text.Out())) || !text) return;
  int32_t paragraphs = 0;
  if (!Ok(text->GetParagraphCount(&paragraphs))) return;
  for (int32_t p = 0; p < paragraphs; ++p) {
    OcrPtr<ocr::IOcrParagraph> paragraph;
    if (!Ok(text->GetParagraph(p, paragraph.Out())) || !paragraph) continue;
    int32_t count = 0;
    if (!Ok(paragraph->GetCharCount(&count))) continue;
    for (int32_t i = 0; i < count; ++i) {
      OcrPtr<ocr::IOcrCharParams> params;
      // Failing to create the parameter object ends the whole walk, whereas a character whose data
      // can't be read is only skipped.
      if (!Ok(engine->CreateCharParams(params.Out())) || !params) return;
      if (!Ok(paragraph->GetCharParams(i, params.Get()))) continue;
      int32_t left = 0, top = 0, right = 0, bottom = 0;
      if (!Ok(params->GetLeft(&left)) || !Ok(params->GetTop(&top)) || !Ok(params->GetRight(&right)) ||
          !Ok(params->GetBottom(&bottom)))
        continue;
      OcrPtr<ocr::IOcrVariants> variants;
      int32_t variantCount = 0;
      if (!Ok(params->GetVariants(variants.Out())) || !variants || !Ok(variants->GetCount(&variantCount)) ||
          variantCount < 1)
        continue;
      OcrPtr<ocr::IOcrVariant> variant;
      if (!Ok(variants->GetItem(0, variant.Out())) || !variant) continue;
      OcrCharRecord record;
      variant->GetValue(&record.value);
      CFREngineString characters;
      variant->GetText(characters.Out());
      record.text = characters.Text();
      record.left = static_cast<float>(left);
      record.right = static_cast<float>(right);
      record.bottom = static_cast<float>(bottom);
      record.top = static_cast<float>(top);
      out->push_back(std::move(record));
    }
  }
}

// Only cells that hold text contribute; a cell of another type, or one that can't be read, is
// passed over and the rest are still collected.
void CollectTableChars(const CFREnginePtr& engine, ocr::IOcrTableBlock* table, std::vector<OcrCharRecord>* out) {
  if (!engine || !table || !out) return;
  int32_t cells = 0;
  if (!Ok(table->GetCellCount(&cells))) return;
  for (int32_t i = 0; i < cells; ++i) {
    OcrPtr<ocr::IOcrBlock> cell;
    if (!Ok(table->GetCellBlock(i, cell.Out())) || !cell) continue;
    int32_t type = -1;
    if (!Ok(cell->GetType(&type)) || type != ocr::kOcrBlockText) continue;
    OcrPtr<ocr::IOcrTextBlock> text;
    if (Ok(cell->GetTextBlock(text.Out())) && text) CollectTextBlockChars(engine, text.Get(), out);
  }
}

void RecognizeImageRegion(const CFREnginePtr& engine, const std::wstring& languages, const std::wstring& imagePath,
                          const CPdfiumRect& region, std::vector<OcrCharRecord>* out) {
  if (!engine || !out) return;
  // The language, when one is asked for.
  OcrPtr<ocr::IOcrParams> documentParams;
  // Without a language the parameter object stays null, and Process is called with that null.
  if (!languages.empty()) {
    OcrPtr<ocr::IOcrParams> pageParams;
    OcrPtr<ocr::IOcrParams> recognition;
    OcrPtr<ocr::IOcrLanguageFactory> factory;
    OcrPtr<ocr::IOcrLanguage> language;
    CFREngineString text(languages);
    if (!Ok(engine->CreateParams(ocr::OcrParamsKind::kDocumentProcessing, documentParams.Out())) ||
        !Ok(engine->CreateParams(ocr::OcrParamsKind::kPageProcessing, pageParams.Out())) ||
        !Ok(engine->CreateParams(ocr::OcrParamsKind::kRecognition, recognition.Out())) ||
        !Ok(engine->CreateLanguageFactory(factory.Out())) || !factory ||
        !Ok(factory->CreateLanguage(text.Get(), language.Out())))
      return;
    // Process takes only the document parameters, so the language has to be reached through them:
    // it is set in the recognition parameters, those in the page parameters, and those in the
    // document parameters.
    recognition->SetObject(ocr::kRecognitionLanguage, language.Get());
    pageParams->SetObject(ocr::kPageProcessingRecognition, recognition.Get());
    documentParams->SetObject(ocr::kDocumentPageProcessing, pageParams.Get());
  }
  OcrPtr<ocr::IOcrDocument> document;
  if (!Ok(engine->CreateDocument(document.Out())) || !document) return;

  // The region cut out of the image, through the work file, and read back
  // top row first; it stays loaded while the engine may read it.
  std::string path;
  WideToUtf8(imagePath.data(), imagePath.size(), &path);
  image::PixelImage crop;
  {
    image::PixelImage picture;
    if (path.empty() || image::Load(path, std::nullopt, &picture) != image::Status::kOk) return;
    image::PixelImage cut;
    // Coordinates are cut towards zero, not rounded: a left edge of 10.9 becomes pixel 10.
    if (picture.Crop(static_cast<int>(std::trunc(region.left)), static_cast<int>(std::trunc(region.top)),
                     static_cast<int>(std::trunc(region.right)), static_cast<int>(std::trunc(region.bottom)),
                     &cut) != image::Status::kOk)
      return;
    CWorkFile work;
    if (!work.Write(cut)) return;
    image::Status loaded = image::Load(work.Path(), image::ImageFormat::kBmp, &crop, image::RowOrder::kTopDown);
    // The pixels are in memory by now, so the file can go before the slower recognition starts.
    // The full picture and the first cut are freed at the end of this scope.
    work.Remove();
    // The bitmap is declared to the engine as 24-bit BGR below, so pixels of another depth would
    // be misread.
    if (loaded != image::Status::kOk || !crop.IsValid() || crop.Bpp() != 24) return;
  }
  OcrPtr<ocr::IOcrImageDocument> bitmap;
  // The engine gets a pointer to the top row and steps down by the stride, which relies on the
  // top-down order asked for when loading.
  if (!Ok(engine->OpenBitmapBits(ocr::kOcrBitmapBgr24, crop.Width(), crop.Height(), crop.Stride(), crop.XDpi(),
                                 crop.YDpi(), crop.Row(0), 0, bitmap.Out())) ||
      !bitmap)
    return;
  if (!Ok(document->AddImageDocument(bitmap.Get())) || !Ok(document->Process(documentParams.Get()))) return;

  OcrPtr<ocr::IOcrPages> pages;
  int32_t count = 0;
  // One bitmap was added, so exactly one page is expected; with another count nothing is
  // collected.
  if (!Ok(document->GetPages(pages.Out())) || !pages || !Ok(pages->GetCount(&count)) || count != 1) return;
  OcrPtr<ocr::IOcrPage> page;
  OcrPtr<ocr::IOcrLayout> layout;
  OcrPtr<ocr::IOcrBlocks> blocks;
  int32_t blockCount = 0;
  if (!Ok(pages->GetItem(0, page.Out())) || !page || !Ok(page->GetLayout(layout.Out())) || !layout ||
      !Ok(layout->GetBlocks(blocks.Out())) || !blocks || !Ok(blocks->GetCount(&blockCount)))
    return;
  for (int32_t i = 0; i < blockCount; ++i) {
    OcrPtr<ocr::IOcrBlock> block;
    int32_t type = -1;
    // A block that can't be fetched or typed ends the walk, keeping what earlier blocks gave,
    // while a failed text or table view below skips just that block. Blocks of other types are
    // ignored.
    if (!Ok(blocks->GetItem(i, block.Out())) || !block || !Ok(block->GetType(&type))) return;
    if (type == ocr::kOcrBlockText) {
      OcrPtr<ocr::IOcrTextBlock> text;
      if (Ok(block->GetTextBlock(text.Out())) && text) CollectTextBlockChars(engine, text.Get(), out);
    } else if (type == ocr::kOcrBlockTable) {
      OcrPtr<ocr::IOcrTableBlock> table;
      if (Ok(block->GetTableBlock(table.Out())) && table) CollectTableChars(engine, table.Get(), out);
    }
  }
}
