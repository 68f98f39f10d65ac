#pragma once

// COffice97Writer: what the Word 97 and Excel 97 writers share: the
// output stream they keep, their export job, the pages they hand to the
// job and the save that writes the job's file and copies it into the
// stream. Every slot catches whatever is thrown inside and answers false.
// `Job` is the writer's export job (a COffice97Export with RunPage).

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "api/property_writer_base.h"
#include "api/public/document_writer.h"
#include "layout/model/layout_page_object.h"
#include "writers/office97/office97_export.h"

namespace office97 {

template <class Interface, class Job>
class COffice97Writer : public CPropertyWriterBase<Interface> {
 public:
  // Slot 7. Keeps the stream the holder opens at once (releasing the one
  // kept before); false for a null holder or when it opens none.
  bool SetOutputStream(IOutputStreamHolder* holder) override {
    if (!holder) return false;
    try {
      IPdfStream* stream = holder->GetStream();
      if (stream_) stream_->Release();
      stream_ = stream;
      return stream_ != nullptr;
    } catch (...) {
      return false;
    }
  }

  // Slot 8. CopyToOutput, then the stream is released.
  bool Save(void*) override {
    bool saved = false;
    try {
      saved = CopyToOutput();
    } catch (...) {
      saved = false;
    }
    if (stream_) {
      stream_->Release();
      stream_ = nullptr;
    }
    return saved;
  }

  // Slot 9. The laid-out page inside a page object, through WriteLayoutPage.
  bool WritePage(IPdfUnknown* page, void*) override {
    try {
      CLayoutPage* layout = GetLayoutPage(page);
      return layout && WriteLayoutPage(layout, 0);
    } catch (...) {
      return false;
    }
  }

  // Exports a laid-out page; false without a job.
  bool WriteLayoutPage(CLayoutPage* page, uint32_t) override {
    try {
      return job_ && job_->RunPage(page);
    } catch (...) {
      return false;
    }
  }

  // Saves the job's document and copies it to the output stream; false
  // when there is no stream or job, or any step fails.
  bool CopyToOutput() override {
    try {
      if (!stream_ || !job_) return false;
      job_->SetProperties(this->properties_);
      if (job_->Save() == 0) return false;
      return CopyTempFileToStream(*job_, stream_);
    } catch (...) {
      return false;
    }
  }

  const std::shared_ptr<Job>& GetJob() const { return job_; }

 protected:
  COffice97Writer() : job_(std::make_shared<Job>()) {}
  ~COffice97Writer() override {
    if (stream_) stream_->Release();
  }

  // Slot 6 of a writer whose job exports through a layout target: a new
  // job for the folder `path` names, kept when it initializes and holds a
  // target; false (no job kept) when its document cannot be made.
  bool OpenTargetJob(IPdfWideString* path) {
    try {
      job_.reset();
      auto job = std::make_shared<Job>();
      std::wstring folder;
      CDocumentProperties::Store(&folder, path);
      job->SetFolder(folder);
      if (!job->Initialize() || !job->GetTarget()) return false;
      job_ = std::move(job);
      return true;
    } catch (...) {
      return false;
    }
  }

  IPdfStream* stream_ = nullptr;
  std::shared_ptr<Job> job_;
};

// A new writer with one reference for the document-object factory; null
// with the last error 0x8007000e when it cannot be allocated.
template <class Writer>
IDocumentObject* NewOffice97Writer() {
  auto* writer = new (std::nothrow) Writer();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}

}  // namespace office97
