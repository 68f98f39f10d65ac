#pragma once

// CTextWriter (document object type 10): the text of every page as UTF-8
// lines straight into the host's stream. SetOutputStream writes the
// byte-order mark; every page begins with a separator line that carries
// its number (from the second page on after a form feed and CR LF); then
// each paragraph of the page's frames, and of the lines a frame holds
// besides its bands, becomes one line: its words with a blank where they
// stand a word space apart, its lines run on (a word split at a line-end
// hyphen joined again), one blank and CR LF. Paragraphs and tables follow
// the reading order of the HTML page: order number, then top, then left;
// a table's cells (row by row from the top) take the table's place.
// Nothing is buffered between pages.

#include <cstdint>
#include <utility>
#include <vector>

#include "api/public/document_writer.h"
#include "api/public/pdf_ref.h"
#include "layout/model/ahead_page_writer.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;
class CTextParagraph;
class CTextPageAhead;

class CTextWriter final : public CWebWriterBase<IDocumentWriter>, public IAheadPageWriter {
 public:
  // Puts the page's paragraphs into bytes on the calling thread
  // (CTextPageAhead), which WritePage then writes out at the page's turn.
  void PreparePage(CLayoutPage& page) const override;
  // The prepared page holds all the writer reads of it.
  bool PreparedPageStandsAlone() const override { return true; }

  uint32_t GetType() override { return 10; }
  // Fonts from the catalogue; plain text draws no page.
  WriterCapabilities Capabilities() override {
    WriterCapabilities needs;
    needs.namesInstalledFonts = true;
    return needs;
  }
  // Ignores the path and restarts the page numbers at 1; true.
  bool Open(IPdfWideString* path) override;
  // Takes the holder's stream (releasing one held before) and writes the
  // byte-order mark; true when a stream came and the mark went out whole.
  bool SetOutputStream(IOutputStreamHolder* holder) override;
  // Releases the stream; true.
  bool Save(void* reserved) override;
  // False for an object that holds no laid-out page.
  bool WritePage(IPdfUnknown* page, void* reserved) override;

  // One page; true when all of it was written. False without a stream and
  // at the first short write, where the page ends (what went out stays,
  // the page number is not used up).
  bool WritePageInternal(CLayoutPage* page);

 private:
  ~CTextWriter() override = default;

  // The page's paragraphs' bytes in reading order, and its number.
  static void ParagraphBytes(const CLayoutPage& page, CTextPageAhead* out);
  static std::string ParagraphText(const CLayoutPage& page, const CTextParagraph& paragraph, int32_t rotation);
  bool WriteBytes(const void* bytes, size_t count);

  PdfRef<IPdfStream> stream_;
  uint64_t pageCount_ = 0;
};

// A new writer; null with the last error 0x8007000e.
IDocumentObject* NewTextWriter();
