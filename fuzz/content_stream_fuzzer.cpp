// Fuzzes a page's content stream through the public page objects: the
// input becomes the content of a one-page document (with one font and one
// image resource to name), which is loaded, its objects walked through the
// page's list (boxes, matrices, states, characters, clips and marks), the
// content regenerated from them, and the regenerated content walked again.
// Nothing may crash, hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS content_stream_fuzzer)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_graph_state.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_stream.h"
#include "api/public/pdf_text_object.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

// A read-only stream over bytes it owns, reference counted like the library's own objects.
class CBytesStream final : public CPdfRefCounted<IPdfStream> {
 public:
  explicit CBytesStream(std::string bytes) : bytes_(std::move(bytes)) {}
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override {
    // Seek may leave the position past the end; the remainder is then 0 instead of a wrapped huge
    // number. With 10 bytes and position 8, a request for 5 returns 2.
    const uint64_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const uint64_t n = std::min(count, left);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    // An origin that is neither start nor current counts from the end.
    const int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? static_cast<int64_t>(position_)
                                                                                 : GetSize();
    // A target before the first byte is refused and the position stays as it was; one past the end
    // is allowed.
    if (offset < -base) return -1;
    position_ = static_cast<uint64_t>(base + offset);
    return static_cast<int64_t>(position_);
  }
  int64_t GetPosition() override { return static_cast<int64_t>(position_); }
  uint64_t Write(const void*, uint64_t) override { return ~uint64_t{0}; }

 private:
  std::string bytes_;
  uint64_t position_ = 0;
};

// A one-page document whose content stream is `content`.
std::string Document(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  // Entry i becomes object i + 1, so the order here must agree with the references: the page names
  // 4 0 R for its content, the fourth entry. The image's four samples match its 2 by 2 size at one
  // byte each, and none may be zero, because that would end the C string early.
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
      "/XObject << /Im1 6 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 4 "
      ">>\nstream\n\x10\x80\xC0\xFF\nendstream",
  };
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Taken before the object is appended, so it points at the object's number, as the
    // cross-reference table requires.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  // The table also counts the free entry 0, so six bodies give "0 7" here and a Size of 7 in the
  // trailer.
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    // A table entry must be exactly 20 bytes, here ten digits, five digits, the letter, three
    // spaces and a newline; with the terminator it takes 21.
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer << /Root 1 0 R /Size " + std::to_string(bodies.size() + 1) + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// The results are dropped on purpose: making the calls is the test, on parsed objects and again on
// regenerated ones.
void Walk(IPdfPage* page) {
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  if (!list) return;
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  // MoveNext comes before the first GetObject, so the start position stands ahead of the first
  // object.
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) continue;
    object->GetBBox();
    object->GetMatrix();
    object->GetDeviceBox(nullptr);
    PdfRef<IPdfPageObject> common(object->GetPageObject());
    PdfRef<IPdfGraphState> state(common->GetGraphState());
    common->GetFillAlpha();
    PdfRef<IPdfClipPath> clip(common->GetClipPath());
    clip->GetPathCount();
    PdfRef<IPdfArtifactMarks> marks(object->GetArtifactMarks());
    marks->GetMarkCount();
    marks->IsWatermark();
    if (object->GetType() == kPdfPageObjectText) {
      auto* text = static_cast<IPdfTextObject*>(object.Get());
      // Limits the work for one long text object; a count of zero or less skips the loop.
      const int32_t count = std::min(text->GetCharCount(), 4096);
      for (int32_t i = 0; i < count; ++i) {
        text->GetCharItem(i);
        text->GetCharBox(i);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Created on the first input and kept for all later ones, while each input gets its own
  // document.
  static IPdfFactory* library = CreateFactory();
  if (!library) return 0;
  PdfRef<IPdfDocument> document(library->CreateDocument());
  if (!document) return 0;
  // The wrapper supplies the catalog, page and resources, so the input bytes need only act as page
  // content.
  PdfRef<CBytesStream> stream(new CBytesStream(Document(data, size)));
  if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) return 0;
  PdfRef<IPdfPages> pages(document->GetPages());
  PdfRef<IPdfPage> page(pages ? pages->GetPage(0) : nullptr);
  if (!page) return 0;
  Walk(page.Get());
  // The order matters: content is written from the parsed objects, then the page is reloaded and
  // parsed again. A step that returns false skips the second walk and is not treated as an error.
  if (page->GenerateContent() && page->Reload() && page->ParseContent()) Walk(page.Get());
  return 0;
}
