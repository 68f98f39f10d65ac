/*
 * Writes references with the generation the document holds for their target and leaves other
 * values to the base serializer.
 */
#include "pdf/writer/save/update_serializer.h"

#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/writer_sink.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_reference.h"

uint32_t GenerationOfObject(CPdfiumDocument* document, uint32_t number) {
  if (!document || number == 0) return 0;
  const CPdfiumObject* object = document->GetOrParseIndirectObject(number);
  return object ? object->GetGenNum() : 0;
}

bool CUpdateSerializer::SerializeObject(IWriterSink* sink, const CWriterObject& object) {
  // The held object is tested, not the resolved one, because resolving would hide the reference.
  const CPdfiumObject* held = object.GetObject();
  if (!sink || !held || !held->IsReference()) return CObjectSerializer::SerializeObject(sink, object);
  const CPdfiumReference* reference = held->AsReference();
  const uint32_t number = reference->GetRefObjNum();
  const CPdfiumObject* target = document_ && number != 0 ? document_->GetOrParseIndirectObject(number) : nullptr;
  // A reference stored as 12 0 to an object of generation 3 becomes "12 3 R"; if the target cannot
  // be loaded, the reference's own generation stays.
  const uint32_t generation = target ? target->GetGenNum() : reference->GetRefGenNum();
  return WriteText(sink, "%u %u R", number, generation);
}
