#pragma once

// The exports of recognised pages: plain text, hOCR, TSV, ALTO, PAGE XML
// and a PDF of the page images with their words as invisible text. Each reports every page done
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
// Tesseract's tab-separated table: a header row, then one row per page
// (level 1), block (2), paragraph (3), line (4) and word (5) with its
// numbers, box (left, top, width, height, pixels) and confidence (-1
// above words), the word's text last.
OcrResult ExportOcrTsv(const std::vector<OcrExportPage>& pages, const std::string& path,
                       const OcrExportProgress& progress, std::wstring* error);
// An ALTO 3 document: one Page per page with its text blocks, lines,
// strings (word confidence as WC, 0 to 1) and spaces, boxes in pixels.
OcrResult ExportOcrAlto(const std::vector<OcrExportPage>& pages, const std::string& path,
                        const OcrExportProgress& progress, std::wstring* error);
// A PAGE XML document (2019-07-15 schema): one Page per page with its text
// regions, lines and words, each with its Coords polygon and TextEquiv.
OcrResult ExportOcrPageXml(const std::vector<OcrExportPage>& pages, const std::string& path,
                           const OcrExportProgress& progress, std::wstring* error);
// A PDF with one page per image, the image drawn losslessly over the page
// and every word as invisible text over its box.
OcrResult ExportOcrPdf(const std::vector<OcrExportPage>& pages, const std::string& path,
                       const OcrExportProgress& progress, std::wstring* error);

// The text with XML's five special characters escaped and the characters
// XML does not allow left out.
std::wstring OcrXmlEscaped(const std::wstring& text);
// The smallest box holding every box; all zero for none.
OcrBox OcrUnionBox(const std::vector<OcrBox>& boxes);
// The text blocks of a page in reading order, a table's cells in their
// place (pictures, groups and separators have no text).
std::vector<const OcrBlockModel*> OcrTextBlocks(const OcrPageModel& page);
// The words of each line of a paragraph, in order; empty words left out.
std::vector<std::vector<const OcrWordModel*>> OcrWordsByLine(const OcrParagraphModel& paragraph);
// Reports page `index` of `count` done; true (with `error` set) when the
// export is to stop.
bool OcrExportCancelled(const OcrExportProgress& progress, size_t index, size_t count, std::wstring* error);

// Writes `bytes` to the file at `path` (replaced); kOcrFail with the reason
// when it cannot be written completely.
OcrResult WriteOcrFile(const std::string& path, const std::string& bytes, std::wstring* error);

}  // namespace ocr
