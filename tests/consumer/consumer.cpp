// A host outside the tree, built against an installed Vantrel: it links
// libvantrel.so, opens a PDF through CreateFactory and prints what the public
// interface answers: the page count through the default engine's converter
// (or the library's refusal), and a zip archive holding the PDF, made in a
// host stream and written to OUT.zip.
//
//   consumer FILE.pdf OUT.zip

#include <vantrel/converter.h>
#include <vantrel/document_object_factory.h>
#include <vantrel/pdf_factory.h>
#include <vantrel/pdf_ref.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The host's side of the object convention.
template <class Interface>
class HostObject : public Interface {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++count_; }
  int64_t Release() override {
    const int64_t count = --count_;
    if (count == 0) delete this;
    return count;
  }

 private:
  std::atomic<int64_t> count_{1};
};

// A path argument (ASCII paths only here).
class PathString final : public HostObject<IPdfWideString> {
 public:
  explicit PathString(const std::string& text) : text_(text.begin(), text.end()) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// A readable and writable stream over bytes in memory.
class MemoryStream final : public HostObject<IPdfStream> {
 public:
  bool IsReadable() override { return true; }
  bool IsWritable() override { return true; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool SetSize(int64_t size) override {
    if (size < 0) return false;
    bytes_.resize(static_cast<size_t>(size));
    return true;
  }
  uint64_t Read(void* buffer, uint64_t count) override {
    const size_t n = position_ < bytes_.size() ? std::min<size_t>(count, bytes_.size() - position_) : 0;
    if (n) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    const int64_t base = origin == kPdfSeekStart ? 0
                         : origin == kPdfSeekCurrent ? static_cast<int64_t>(position_)
                                                     : static_cast<int64_t>(bytes_.size());
    if (origin < kPdfSeekStart || origin > kPdfSeekEnd || base + offset < 0) return -1;
    position_ = static_cast<size_t>(base + offset);
    return base + offset;
  }
  int64_t GetPosition() override { return static_cast<int64_t>(position_); }
  uint64_t Write(const void* buffer, uint64_t count) override {
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
  }

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  size_t position_ = 0;
};

int Fail(const char* step) {
  std::fprintf(stderr, "consumer: %s failed: error 0x%08X\n", step, GetPdfLastError());
  return 1;
}

// The page count through the default engine's text converter, or the step
// the library refuses today.
void PrintPages(IDocumentObjectFactory* objects, const std::string& input) {
  PdfRef<IConverterFactory> converters(objects->CreateConverterFactory(kConverterEngineDefault));
  if (!converters) {
    std::printf("pages: no converter factory (error 0x%08X)\n", GetPdfLastError());
    return;
  }
  PdfRef<IPdfConverter> converter(converters->CreateTextConverter());
  if (!converter) {
    std::printf("pages: no text converter (error 0x%08X)\n", GetPdfLastError());
    return;
  }
  PdfRef<IPdfWideString> path(new PathString(input));
  const uint32_t opened = converter->Open(path.Get(), nullptr);
  if (opened != 1) {
    std::printf("pages: Open refused (result %u)\n", opened);
    return;
  }
  std::printf("pages: %d\n", converter->GetPageCount());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: consumer FILE.pdf OUT.zip\n");
    return 2;
  }
  const std::string input = argv[1];
  PdfRef<IPdfFactory> factory(CreateFactory());
  if (!factory) return Fail("CreateFactory");
  PdfRef<IDocumentObjectFactory> objects(factory->CreateDocumentObjectFactory());
  if (!objects) return Fail("CreateDocumentObjectFactory");

  PrintPages(objects.Get(), input);

  PdfRef<MemoryStream> stream(new MemoryStream);
  PdfRef<IZipArchive> archive(objects->CreateZipArchive(stream.Get()));
  if (!archive) return Fail("CreateZipArchive");
  PdfRef<IPdfWideString> entry(new PathString("input.pdf"));
  PdfRef<IPdfWideString> path(new PathString(input));
  if (!archive->AddFile(path.Get(), entry.Get())) return Fail("AddFile");
  if (!archive->Close()) return Fail("Close");
  std::FILE* out = std::fopen(argv[2], "wb");
  const bool written =
      out && std::fwrite(stream->bytes().data(), 1, stream->bytes().size(), out) == stream->bytes().size();
  if (!out || std::fclose(out) != 0 || !written) {
    std::perror(argv[2]);
    return 1;
  }
  std::printf("zip archive: %zu bytes\n", stream->bytes().size());
  return 0;
}
