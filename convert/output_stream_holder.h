#pragma once

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"
#include "api/public/document_writer.h"

// The side of a conversion task that opens the output file.
class IOutputFileOpener {
 public:
  virtual ~IOutputFileOpener() = default;
  // Opens (creating or truncating) the output file; a stream with one
  // reference for the caller, or null when the file cannot be opened.
  virtual IPdfStream* OpenOutputFile() = 0;
};

// The holder a conversion task hands to its writer's SetOutputStream: each
// GetStream asks the task to open the output file anew. The task owns the
// first reference; a writer that keeps the holder adds its own. Answers
// false to every interface id.
class COutputStreamHolder final : public CPdfRefCounted<IOutputStreamHolder> {
 public:
  // A holder over `task`, which must outlive it or call DetachTask first.
  explicit COutputStreamHolder(IOutputFileOpener* task) : task_(task) {}

  // The task's new output stream, or null when the file cannot be opened or
  // the task has let go of the holder.
  IPdfStream* GetStream() override;
  // Forgets the task, so that a writer still holding the holder gets null
  // instead of reaching a task that is gone.
  void DetachTask() { task_ = nullptr; }

 private:
  ~COutputStreamHolder() override = default;

  IOutputFileOpener* task_;
};
