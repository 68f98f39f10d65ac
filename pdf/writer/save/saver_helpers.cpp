/*
 * Reads stream dictionaries for the savers and prints formatted text to their sink. The object
 * readers follow references first and answer an empty handle, 0 or false when the value has the
 * wrong kind, so callers need no check of their own before asking. WriteText measures while it
 * prints and turns to the heap only for long text.
 */
#include "pdf/writer/save/saver_helpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "pdf/writer/writer_sink.h"

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

CWriterObject CopyStreamDictionary(const CWriterObject& stream) {
  const CPdfiumObject* resolved = stream.GetResolvedObject();
  if (!resolved) return CWriterObject();
  // A plain dictionary is copied through the handle, while a stream gives up only its dictionary,
  // so the data are not duplicated.
  if (resolved->IsDictionary()) return stream.CloneDirect();
  if (!resolved->IsStream() || !resolved->GetDict()) return CWriterObject();
  return MakeWriterObject(resolved->GetDict()->Clone().release(), true);
}

int64_t DeclaredLength(const CWriterObject& stream) {
  const CPdfiumObject* length = stream.GetDictElement("Length").GetResolvedObject();
  if (!length || !length->IsNumber()) return 0;
  const int64_t value = length->GetInteger();
  return value < 0 ? 0 : value;
}

namespace {

bool TextIs(const CWriterObject& value, const char* text) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  if (!resolved || (!resolved->IsName() && !resolved->IsString())) return false;
  return std::strcmp(value.GetNameText(), text) == 0;
}

}  // namespace

bool HasTypeText(const CWriterObject& object, const char* type, const char* subtype) {
  if (!TextIs(object.GetDictElement("Type"), type)) return false;
  return !subtype || TextIs(object.GetDictElement("Subtype"), subtype);
}

bool WriteText(IWriterSink* sink, const char* format, ...) {
  if (!sink) return false;
  char small[256];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) return false;
  // The length excludes the closing NUL, so 255 characters still fit here and 256 take the heap
  // path.
  if (static_cast<size_t>(length) < sizeof small) {
    return sink->Write(small, static_cast<uint32_t>(length)) == static_cast<uint32_t>(length);
  }
  std::string text(static_cast<size_t>(length) + 1, '\0');
  // The first print used up the argument list, so it must be started again before the second one.
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  return sink->Write(text.data(), static_cast<uint32_t>(length)) == static_cast<uint32_t>(length);
}
