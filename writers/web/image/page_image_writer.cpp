/*
 * Sends the pictures of a laid-out page to the host as encoded images, and also holds the writer
 * that outputs nothing. SetOutputStream supplies the holder, WritePage gets a stream from it for
 * each picture and lets the picture encode itself through a CImageStreamAdapter, and Save drops
 * the holder. After Save, a page with pictures fails until a new holder is set.
 */
#include "writers/web/image/page_image_writer.h"

#include "layout/model/image_output_stream.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "layout/model/page_element.h"

namespace {

// A page element's output stream over one host stream (not owned).
class CImageStreamAdapter final : public IImageOutputStream {
 public:
  explicit CImageStreamAdapter(IPdfStream* stream) : stream_(stream) {}

  size_t Write(const void* buffer, size_t count) override {
    uint64_t written = stream_->Write(buffer, count);
    // A result above the request, such as -1 held as an unsigned value, is reported as 0 bytes; a
    // short write passes through unchanged.
    return written > count ? 0 : static_cast<size_t>(written);
  }
  bool Seek(int64_t offset, int origin) override { return stream_->Seek(offset, origin) != -1; }
  int64_t Tell() override { return stream_->GetPosition(); }
  bool Flush() override { return stream_->Flush(); }

 private:
  IPdfStream* stream_;
};

}  // namespace

bool CNoOutputWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  return layout ? WritePageInternal(layout) : false;
}

WriterCapabilities CPageImageWriter::Capabilities() {
  WriterCapabilities needs;
  needs.drawsPages = true;
  // Type 4 still asks for TIFF, while type 5 leaves encodePicturesAs at its default.
  if (type_ <= static_cast<uint32_t>(PageImageType::kTiff)) needs.encodePicturesAs = static_cast<int32_t>(type_);
  return needs;
}

bool CPageImageWriter::SetOutputStream(IOutputStreamHolder* holder) {
  holder_ = PdfRef<IOutputStreamHolder>::Share(holder);
  return static_cast<bool>(holder_);
}

bool CPageImageWriter::Save(void*) {
  holder_.Reset();
  return true;
}

bool CPageImageWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  if (!layout) return false;
  // Turns an exception from a stream or an encoder into false, so that none reaches the host.
  try {
    return WriteImages(layout);
  } catch (...) {
    return false;
  }
}

bool CPageImageWriter::WriteImages(CLayoutPage* page) {
  for (const std::shared_ptr<CPageElement>& picture : page->pictureElements) {
    // Tested inside the loop, so a page without pictures succeeds even when no holder is set.
    if (!holder_ || !picture) return false;
    PdfRef<IPdfStream> stream(holder_->GetStream());
    if (!stream) return false;
    CImageStreamAdapter adapter(stream.Get());
    if (!picture->WriteImage(&adapter, static_cast<PageImageType>(type_))) return false;
  }
  return true;
}

IDocumentObject* NewNoOutputWriter() { return NewWebWriter<CNoOutputWriter>(); }
IDocumentObject* NewPageImageWriter() { return NewWebWriter<CPageImageWriter>(); }
