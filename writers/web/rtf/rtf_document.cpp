#include "writers/web/rtf/rtf_document.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "writers/web/file_image_stream.h"
#include "layout/model/layout_page.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_page_ahead.h"
#include "writers/web/rtf/rtf_page_content.h"
#include "writers/web/rtf/rtf_page_output.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

// The body's buffer, and the block in which the finished body is copied to
// the output.
constexpr size_t kBodyBlock = 256 * 1024;

}  // namespace

CRtfDocument::CRtfDocument() : colors_{RtfColor{0, 0, 0}} {}

CRtfDocument::~CRtfDocument() { Finish(); }

int CRtfDocument::Open(IPdfStream* stream) {
  if (!body_) {
    random_.Reseed();
    // The body is reached only through its handle; its name is gone.
    body_ = OpenNamelessTempFile();
    if (!body_) return -1;
    bodyBuffer_ = std::make_unique_for_overwrite<char[]>(kBodyBlock);
    if (std::setvbuf(body_, bodyBuffer_.get(), _IOFBF, kBodyBlock) != 0) bodyBuffer_.reset();
    firstPage_ = true;
  }
  stream_ = PdfRef<IPdfStream>::Share(stream);
  return 0;
}

void CRtfDocument::Write(std::string_view bytes) {
  if (!body_ || pageFailed_) return;
  if (bytes.find('\xFF') == std::string_view::npos) {
    WriteBytes(bytes);
    return;
  }
  WriteResolved(bytes, nullptr, nullptr);
}

void CRtfDocument::WriteResolved(std::string_view bytes, const std::vector<uint16_t>* fonts,
                                 const std::vector<uint16_t>* colors) {
  resolved_.clear();
  ResolveRtfTableNumbers(bytes, fonts, colors, &resolved_);
  WriteBytes(resolved_);
  // A large page's or picture's bytes are let go of, not kept for the next.
  if (resolved_.capacity() > kBodyBlock) std::string().swap(resolved_);
}

void CRtfDocument::WriteBytes(std::string_view bytes) {
  if (!body_ || pageFailed_) return;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), body_) != bytes.size()) pageFailed_ = true;
}

int64_t CRtfDocument::BodyLength() const { return body_ ? static_cast<int64_t>(std::ftell(body_)) : 0; }

bool CRtfDocument::TruncateBody(int64_t length) {
  if (!body_ || std::fflush(body_) != 0) return false;
  if (ftruncate(fileno(body_), static_cast<off_t>(length)) != 0) return false;
  return std::fseek(body_, static_cast<long>(length), SEEK_SET) == 0;
}

std::string CRtfDocument::BodyTail(size_t count) {
  std::string tail;
  int64_t length = BodyLength();
  if (!body_ || length < static_cast<int64_t>(count) || std::fflush(body_) != 0) return tail;
  tail.resize(count);
  bool read = pread(fileno(body_), tail.data(), count, static_cast<off_t>(length - static_cast<int64_t>(count))) ==
              static_cast<ssize_t>(count);
  if (!read) tail.clear();
  return tail;
}

void CRtfDocument::DropTrailingParagraphMark() {
  constexpr std::string_view kMark = "\\par";
  if (BodyLength() > pageStart_ && BodyTail(kMark.size()) == kMark)
    TruncateBody(BodyLength() - static_cast<int64_t>(kMark.size()));
}

void CRtfDocument::BeginPage(float width, float height) {
  pageStart_ = BodyLength();
  pageFailed_ = false;
  wasFirst_ = firstPage_;
  const std::string widthTwips = RtfIntToString(FlowTwips(width));
  const std::string heightTwips = RtfIntToString(FlowTwips(height));
  if (firstPage_) {
    WriteBytes("\\paperw" + widthTwips + "\\paperh" + heightTwips + "\\margl0\\margr0\\margt0\\margb0\\sectd\\sbknone");
  } else {
    WriteBytes("\\sect\\sectd\\sbkpage\\pgwsxn" + widthTwips + "\\pghsxn" + heightTwips);
  }
  firstPage_ = false;
}

bool CRtfDocument::EndPage() {
  // The page counts once its bytes are in the file. A flush that failed on
  // the way (the body's tail read back) dropped what it could not write and
  // leaves the file's error behind.
  if (!pageFailed_ && (std::fflush(body_) != 0 || std::ferror(body_))) pageFailed_ = true;
  if (!pageFailed_) return true;
  // Take the broken page back so that the body stays whole: what a failed
  // write left in the buffer is the page's and goes unwritten.
  pageFailed_ = false;
  firstPage_ = wasFirst_;
  __fpurge(body_);
  std::clearerr(body_);
  TruncateBody(pageStart_);
  return false;
}

void CRtfDocument::WritePrepared(const CRtfPageOutput& page) {
  std::vector<uint16_t> fonts, colors;
  fonts.reserve(page.OwnFonts().size());
  for (const std::string& name : page.OwnFonts().Entries()) fonts.push_back(RtfFontTableIndexUtf8(&fonts_, name));
  colors.reserve(page.OwnColors().size());
  for (const RtfColor& color : page.OwnColors().Entries()) colors.push_back(RtfColorTableIndex(&colors_, color));
  WriteResolved(page.Bytes(), &fonts, &colors);
}

bool CRtfDocument::WritePage(CLayoutPage* page) {
  if (!body_ || !page) return false;
  if (const auto* ahead = dynamic_cast<const CRtfPageAhead*>(page->writerAhead.get())) {
    BeginPage(ahead->Output().PageWidth(), ahead->Output().PageHeight());
    WritePrepared(ahead->Output());
    return EndPage();
  }
  const CPdfiumRect box = page->PageToDeviceRect(page->GetPageSize());
  const float width = box.right - box.left;
  const float height = box.top - box.bottom;
  BeginPage(width, height);
  CRtfPageOutput output(this, width, height);
  WriteRtfPageContent(&output, page);
  return EndPage();
}

bool CRtfDocument::Finish() {
  if (body_) {
    if (BodyLength() != 0) written_ = WriteToStream();
    if (body_) std::fclose(body_);
    body_ = nullptr;
    bodyBuffer_.reset();
  }
  stream_.Reset();
  return written_;
}

bool CRtfDocument::WriteToStream() {
  if (!stream_ || !body_) return false;
  IPdfStream* stream = stream_.Get();
  auto put = [stream](std::string_view bytes) { return stream->Write(bytes.data(), bytes.size()) == bytes.size(); };
  std::string head = "{\\rtf1\\mac\\deff0";
  if (!fonts_.empty()) {
    head += "{\\fonttbl";
    std::string name;
    for (size_t i = 0; i < fonts_.size(); ++i) {
      EscapeRtfText(XmlUtf8ToWide(fonts_[i]), &name);
      head += "{\\f" + RtfIntToString(static_cast<int64_t>(i)) + " " + name + ";}";
    }
    head += "}";
  }
  head += "{\\colortbl";
  for (const RtfColor& color : colors_.Entries()) {
    head += "\\red" + RtfIntToString(color[0]) + "\\green" + RtfIntToString(color[1]) + "\\blue" +
            RtfIntToString(color[2]) + ";";
  }
  head += "}";
  if (!put(head)) return false;
  if (std::fflush(body_) != 0) return false;
  // The body is read back through a descriptor of its own once its stream
  // is closed, into the stream's buffer, whose memory the pages' writes
  // have already brought in.
  const int fd = dup(fileno(body_));
  if (fd < 0) return false;
  std::fclose(body_);
  body_ = nullptr;
  std::unique_ptr<char[]> block = std::move(bodyBuffer_);
  if (!block) block = std::make_unique_for_overwrite<char[]>(kBodyBlock);
  bool copied = true;
  for (off_t at = 0;;) {
    const ssize_t count = pread(fd, block.get(), kBodyBlock, at);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      copied = count == 0;
      break;
    }
    if (!put(std::string_view(block.get(), static_cast<size_t>(count)))) {
      copied = false;
      break;
    }
    at += count;
  }
  close(fd);
  if (!copied || !put("}") || !stream->Flush()) return false;
  stream_.Reset();
  return true;
}
