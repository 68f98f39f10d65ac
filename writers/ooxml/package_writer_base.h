#pragma once

// The part the zip-producing writers (docx, pptx, xlsx) share: the
// reference count, the document properties and the output sink, with the
// slot that keeps the host's output stream.

#include "api/property_writer_base.h"
#include "api/public/document_writer.h"
#include "writers/ooxml/guarded_slot.h"
#include "writers/ooxml/writer_output_sink.h"

template <class Interface>
class CPackageWriterBase : public CPropertyWriterBase<Interface>, public CWriterOutputSink {
 public:
  // Slot 7. Keeps the stream the holder opens, releasing the one kept
  // before; false when it opens none (and none is kept then), false and
  // nothing changed for a null holder.
  bool SetOutputStream(IOutputStreamHolder* holder) override {
    if (!holder) return false;
    return GuardedSlot(
        [&] {
          IPdfStream* stream = holder->GetStream();
          SetStream(stream);
          // The sink took its own reference; the holder's goes back.
          if (stream) stream->Release();
          return stream != nullptr;
        },
        false);
  }

 protected:
  ~CPackageWriterBase() override = default;
};
