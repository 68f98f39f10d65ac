#pragma once

// The exports of recognised pages: plain text, hOCR and a PDF of the page
// images with their words as invisible text. Each reports every page done
// to `progress` (percent); a true answer stops the export (kOcrAborted).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocr/ocr_page_model.h"
#include "platform/ocr/ocr_page_source.h"

namespace ocr {

using OcrExportProgress = std::function<bool(int32_t percentage)>;

// One page to export: its model and where its pixels come from.
struct OcrExportPage {
  std::shared_ptr<const OcrPageModel> model;
  std::shared_ptr<COcrPageSource> source;
};

// The text of each page, pages separated by a form feed, in UTF-8 or
// (kOcrTextUtf16) UTF-16 little endian with a byte-order mark.
OcrResult ExportOcrText(const std::vector<OcrExportPage>& pages, const std::string& path, int32_t encoding,
                        const OcrExportProgress& progress, std::wstring* error);
// An XHTML hOCR document: one ocr_page per page with its areas,
// paragraphs, lines and words, boxes in pixels and word confidences.
OcrResult ExportOcrHocr(const std::vector<OcrExportPage>& pages, const std::string& path,
                        const OcrExportProgress& progress, std::wstring* error);
// A PDF with one page per image, the image drawn losslessly over the page
// and every word as invisible text over its box.
OcrResult ExportOcrPdf(const std::vector<OcrExportPage>& pages, const std::string& path,
                       const OcrExportProgress& progress, std::wstring* error);

// Writes `bytes` to the file at `path` (replaced); kOcrFail with the reason
// when it cannot be written completely.
OcrResult WriteOcrFile(const std::string& path, const std::string& bytes, std::wstring* error);

}  // namespace ocr
