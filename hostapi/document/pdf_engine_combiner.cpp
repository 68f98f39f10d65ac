// CPdfEngineCombiner: the public combiner over an in-memory engine
// document, saved in full at the end.

#include "hostapi/document/pdf_engine_combiner.h"

#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_stream.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/release_interface.h"
#include "api/std_wide_string.h"
#include "hostapi/base/stream_file_writer.h"
#include "hostapi/base/stream_writer_output.h"
#include "hostapi/base/writer_save_settings.h"
#include "pdf/model/document_form_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/page_copier.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/stream_file_reader.h"
#include "pdf/writer/document_info.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_file_write.h"

const PdfInterfaceId kEngineCombinerId = {0x28AE50E8, 0x3608, 0x4918, {0x84, 0xD1, 0x23, 0x9E, 0x0A, 0x18, 0xE2, 0x44}};

namespace {

// A full save of `document` into `stream`: no security, no object
// streams, no progress.
bool SaveWhole(CEngineDocument& document, IPdfStream* stream) {
  PdfiumFileWritePtr writer(NewStreamFileWriter(stream));
  if (!writer) return false;
  return document.Save(writer.get(), nullptr, nullptr, false, false, false, nullptr) != 0;
}

}  // namespace

CPdfEngineCombiner::CPdfEngineCombiner() = default;

CPdfEngineCombiner::~CPdfEngineCombiner() {
  DropDocument();
  ReleaseInterface(&output_);
}

void CPdfEngineCombiner::DropDocument() {
  if (document_) document_->Close();
  document_.reset();
}

bool CPdfEngineCombiner::Open(IPdfStream* output) {
  if (!output || !output->IsWritable()) return false;
  output->AddRef();
  ReleaseInterface(&output_);
  output_ = output;
  DropDocument();
  try {
    document_ = std::make_unique<CEngineDocument>();
    document_->CreateNew();
    return document_->GetPdfDocument() != nullptr;
  } catch (...) {
    document_.reset();
    return false;
  }
}

uint32_t CPdfEngineCombiner::AppendPageIndexes(IPdfDocument* source, const uint32_t* indexes, uint32_t count,
                                               IPdfStream* work, IPdfWideString* title, IPdfProgress* progress) {
  if (!source || !work || !document_ || !document_->GetPdfDocument()) return 0;
  try {
    CEngineDocument* from = GetEngineDocumentWrapper(source);
    if (!from || !from->GetPdfDocument()) return 0;
    const int sourcePages = from->GetPageCount();
    if (sourcePages <= 0) return 0;
    std::vector<int> list;
    if (indexes && count >= 1) {
      // A list naming a page past the end is refused before anything is
      // copied.
      for (uint32_t i = 0; i < count; ++i) {
        if (indexes[i] >= static_cast<uint32_t>(sourcePages)) return 0;
        list.push_back(static_cast<int>(indexes[i]));
      }
    } else {
      for (int i = 0; i < sourcePages; ++i) list.push_back(i);
    }
    // The copier adds pages to the platform document, which counts them.
    CPdfiumDocument* destination = document_->GetPdfDocument();
    const int firstNew = destination->GetPageCount();
    {
      CDocumentFormAccess form(document_.get());
      CPageCopier copier;
      copier.Init(document_.get(), form.Get(), from);
      if (progress) progress->SetRange(0.0f, static_cast<float>(list.size()));
      for (int index : list) {
        // A page that cannot be copied is left out.
        copier.CopyPage(destination->GetPageCount(), index);
        if (progress) progress->SetPosition(static_cast<float>(index));
      }
      if (title) {
        const std::wstring text = ReadWideArgument(title);
        copier.AddDocumentBookmark(document_.get(), firstNew, CPdfiumWideString(text), from);
      }
    }
    // The document is written to the work stream and read back from it, so
    // that what it holds stops depending on the source.
    // What the work stream held before is dropped, so that its end is the
    // end of the new file.
    if (work->Seek(0, kPdfSeekStart) != 0) return 0;
    work->SetSize(0);
    if (!SaveWhole(*document_, work)) return 0;
    document_->Close();
    if (work->Seek(0, kPdfSeekStart) != 0) return 0;
    CStreamFileReader* reader = NewStreamFileReader(work);
    if (!reader) return 0;
    return document_->Load(reader, nullptr, 0, true) == kEngineLoadSuccess ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

bool CPdfEngineCombiner::Finish() {
  if (!document_ || !output_) return false;
  bool saved = false;
  try {
    // The same defaults as the sequential combiner: Creator "Quorrelit"
    // and both dates the moment of Finish, where none was set.
    const CPdfDocInfo info = document_->GetInfo();
    if (info.GetCreator().IsEmpty()) info.SetCreator(CPdfiumWideString(std::wstring(L"Quorrelit")));
    const CWriterObject now = MakeCurrentDateText();
    const CPdfiumByteString date(std::string(now.GetString(), now.GetStringLength()));
    if (info.GetCreationDate().IsEmpty()) info.SetCreationDate(date);
    if (info.GetModDate().IsEmpty()) info.SetModDate(date);
    if (encryptor_) {
      // An encrypted file goes through the writing library's save, which
      // encrypts each object with the chosen security.
      const CPdfSaveOptions options = ToSaveOptions(ReadWriterSaveSettings(nullptr, 0));
      saved = SaveDocument(document_->GetPdfDocument(), MakeStreamWriterOutput(output_), MakeObjectSerializer(),
                           encryptor_, &options) == 0;
    } else {
      saved = SaveWhole(*document_, output_);
    }
  } catch (...) {
    saved = false;
  }
  DropDocument();
  return saved;
}

bool CPdfEngineCombiner::SetText(const char* key, IPdfWideString* value) {
  if (!document_ || !document_->GetPdfDocument()) return false;
  try {
    const std::wstring text = value ? ReadWideArgument(value) : std::wstring();
    const CPdfDocInfo info = document_->GetInfo();
    const std::string name = key;
    const CPdfiumWideString wide(text);
    if (name == "Author") info.SetAuthor(wide);
    if (name == "Creator") info.SetCreator(wide);
    if (name == "Keywords") info.SetKeywords(wide);
    if (name == "Producer") info.SetProducer(wide);
    if (name == "Subject") info.SetSubject(wide);
    if (name == "Title") info.SetTitle(wide);
    const CPdfiumWideString stored = name == "Author"     ? info.GetAuthor()
                                     : name == "Creator"  ? info.GetCreator()
                                     : name == "Keywords" ? info.GetKeywords()
                                     : name == "Producer" ? info.GetProducer()
                                     : name == "Subject"  ? info.GetSubject()
                                                          : info.GetTitle();
    return stored == wide;
  } catch (...) {
    return false;
  }
}

bool CPdfEngineCombiner::SetDate(const char* key, IPdfByteString* value) {
  if (!document_ || !document_->GetPdfDocument()) return false;
  try {
    const CPdfiumByteString bytes(value ? ReadByteArgument(value) : std::string());
    const CPdfDocInfo info = document_->GetInfo();
    const bool creation = std::string(key) == "CreationDate";
    if (creation) {
      info.SetCreationDate(bytes);
    } else {
      info.SetModDate(bytes);
    }
    return (creation ? info.GetCreationDate() : info.GetModDate()) == bytes;
  } catch (...) {
    return false;
  }
}

void CPdfEngineCombiner::SetFieldGrouping(int32_t) {}
