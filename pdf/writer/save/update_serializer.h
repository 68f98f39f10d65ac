#pragma once

// CUpdateSerializer: the serializer of the incremental update. It writes
// like CObjectSerializer, except that a reference names the generation of
// the object it refers to (the file's own generation, kept by the update),
// also inside arrays and dictionaries.

#include "pdf/writer/object_serializer.h"

class CPdfiumDocument;

class CUpdateSerializer final : public CObjectSerializer {
 public:
  explicit CUpdateSerializer(CPdfiumDocument* document) : document_(document) {}

  bool SerializeObject(IWriterSink* sink, const CWriterObject& object) override;

 private:
  CPdfiumDocument* document_;
};

// The generation of indirect object `number` of the document: the one it
// was read with, 0 for a new or missing object.
uint32_t GenerationOfObject(CPdfiumDocument* document, uint32_t number);
