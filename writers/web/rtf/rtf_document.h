#pragma once

// CRtfDocument: the state of one RTF output. While pages arrive only the
// body (one section per page) is written, into a private temporary file
// that is never opened again by its name; the font and colour tables grow
// as the body uses them. Finish writes the header, the font table, the
// colour table, the body and the closing brace into the host's stream.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_stream.h"
#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_tables.h"

class CLayoutPage;
class CRtfPageOutput;

class CRtfDocument {
 public:
  CRtfDocument();
  // Finish.
  ~CRtfDocument();
  CRtfDocument(const CRtfDocument&) = delete;
  CRtfDocument& operator=(const CRtfDocument&) = delete;

  // Keeps `stream` (one reference of its own, releasing one held before)
  // and makes the body file when there is none yet (a body begun before
  // stays). 0 on success, -1 when no temporary file can be made.
  int Open(IPdfStream* stream);
  // Writes the section of one page into the body, flushed into the file:
  // the page built ahead (CRtfPageAhead) when it has one, else built now.
  // False without a body file or when a write into it fails; then the
  // page's bytes are taken back (those still buffered dropped), so the
  // body holds only whole pages.
  bool WritePage(CLayoutPage* page);
  // When a page was written: the whole output into the stream
  // (WriteToStream); then the body file is closed. True when the output
  // went out whole, now or at an earlier call; false without pages,
  // without a stream or after a failed write.
  bool Finish();
  // The output into the stream, the body file closed on the way; true
  // when every write and the flush succeeded (the stream is then
  // released). Without a stream, false.
  bool WriteToStream();

  // What a page written at its turn (CRtfPageOutput) uses.
  RtfColorTable& Colors() { return colors_; }
  RtfFontTable& Fonts() { return fonts_; }
  CRtfRandom& Random() { return random_; }
  // Appends to the body, the table marks resolved as they are; a failed
  // write marks the page as failed.
  void Write(std::string_view bytes);
  // Marks the page being written as failed: WritePage takes it back and
  // answers false.
  void FailPage() { pageFailed_ = true; }
  // Takes back a "\par" that ends the body, when the current page wrote it.
  void DropTrailingParagraphMark();

 private:
  // The body's length.
  int64_t BodyLength() const;
  // Cuts the body back to `length` bytes; false when that fails.
  bool TruncateBody(int64_t length);
  // The last `count` bytes of the body; empty when they cannot be read.
  std::string BodyTail(size_t count);
  // Opens a page's section; EndPage counts the page once its bytes are in
  // the file, or takes it back.
  void BeginPage(float width, float height);
  bool EndPage();
  // A page built ahead: its fonts and colours join the tables, in the
  // order the page used them, and its bytes go into the body with their
  // numbers resolved.
  void WritePrepared(const CRtfPageOutput& page);
  void WriteResolved(std::string_view bytes, const std::vector<uint16_t>* fonts,
                     const std::vector<uint16_t>* colors);
  void WriteBytes(std::string_view bytes);

  RtfColorTable colors_;
  RtfFontTable fonts_;
  bool firstPage_ = true;
  bool wasFirst_ = true;
  PdfRef<IPdfStream> stream_;
  FILE* body_ = nullptr;
  // The body's write buffer: a page goes to the file in one write or a
  // few, not in 4 KiB pieces. Freed after the body is closed.
  std::unique_ptr<char[]> bodyBuffer_;
  int64_t pageStart_ = 0;
  bool pageFailed_ = false;
  bool written_ = false;
  CRtfRandom random_;
  // The bytes of one write with their numbers resolved.
  std::string resolved_;
};
