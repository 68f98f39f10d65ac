/*
 * Turns the quiet failures of writer handles, buffers and document look-ups into thrown errors, so
 * that callers can chain steps without testing each result. Objects from the New functions of
 * CWriterObject pass through Checked, while stores test the value first and then the store's own
 * answer. Two cases stay quiet: removing from a handle that holds no array, and asking for the
 * page count without a document.
 */
#include "pdf/writer/checked_operations.h"

#include <cstdarg>
#include <limits>

#include "pdf/model/engine_document.h"
#include "pdf/writer/buffer_source.h"
#include "pdf/writer/capture_failure.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/strict_helpers.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

CWriterObject Checked(CWriterObject made) {
  if (!made.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
  return made;
}

// Null when the handle resolves to nothing or to an object of another type, so one test covers
// both.
CPdfiumArray* ResolvedArray(const CWriterObject& array) {
  CPdfiumObject* object = array.GetResolvedObject();
  return object ? object->AsArray() : nullptr;
}

}  // namespace

CWriterObject MakeDictionaryChecked() { return Checked(CWriterObject::NewDictionary()); }
CWriterObject MakeArrayChecked() { return Checked(CWriterObject::NewArray()); }
CWriterObject MakeIntegerChecked(int32_t value) { return Checked(CWriterObject::NewInteger(value)); }

CWriterObject MakeIntegerChecked(uint32_t count) {
  // Widening the count lets both unsigned overloads share one range test.
  return MakeIntegerChecked(static_cast<uint64_t>(count));
}

CWriterObject MakeIntegerChecked(uint64_t count) {
  // 2147483647 is the highest count accepted; 2147483648 would turn negative in the cast below.
  if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    ThrowWriterError(writer_errors::kBadException);
  }
  // The cast also selects the int32_t overload; passing count as it is would call this function
  // again.
  return MakeIntegerChecked(static_cast<int32_t>(count));
}

CWriterObject MakeReferenceChecked(uint32_t number, uint32_t generation) {
  return Checked(CWriterObject::NewReference(number, nullptr, generation));
}

CWriterObject MakeStringChecked(const char* text) {
  return Checked(CWriterObject::NewString(text ? text : "", 0x80000000u));
}

CWriterObject MakeStringFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CWriterObject result;
  // An exception must not skip va_end, so it is held here and thrown again once the argument list
  // is closed.
  const std::exception_ptr failure = CaptureFailure([&] { MakeFormattedStringV(result, format, args); });
  va_end(args);
  if (failure) std::rethrow_exception(failure);
  return result;
}

CWriterObject MakeNameFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CWriterObject result;
  // As in MakeStringFormatted, a failure waits until va_end has run.
  const std::exception_ptr failure = CaptureFailure([&] { MakeFormattedNameV(result, format, args); });
  va_end(args);
  if (failure) std::rethrow_exception(failure);
  return result;
}

CWriterObject MakeNullChecked() { return Checked(CWriterObject::NewNull()); }

void MakeNameChecked(CWriterObject& target, const char* text) {
  // The check runs before the assignment, so target keeps its old value when no name can be made.
  target = Checked(CWriterObject::NewName(text));
}

CWriterObject MakeTextStringChecked(const wchar_t* text, uint32_t length) {
  // A null text gives an empty string whatever the length says.
  if (!text) return Checked(CWriterObject::NewString("", 0u));
  if (length == 0xFFFFFFFFu) length = 0x80000000u;
  return Checked(CWriterObject::NewString(text, length));
}

ByteBufferHandle MakeByteBufferChecked(uint32_t capacity) {
  ByteBufferHandle buffer = CByteBuffer::Create(capacity);
  if (!buffer) ThrowWriterError(writer_errors::kBadAllocation);
  return buffer;
}

DataSourceHandle MakeBufferSourceChecked(const ByteBufferHandle& buffer) {
  // An empty buffer handle ends in the same "bad allocation" error as a source that could not be
  // made.
  DataSourceHandle source = buffer ? MakeBufferSource(buffer) : DataSourceHandle();
  if (!source) ThrowWriterError(writer_errors::kBadAllocation);
  return source;
}

ByteBufferHandle ReadSourceChecked(const DataSourceHandle& source, uint64_t sizeHint) {
  // A missing source counts as a failed read and is not passed on to ReadAllFromSource.
  ByteBufferHandle buffer = source ? ReadAllFromSource(source, sizeHint) : ByteBufferHandle();
  if (!buffer) ThrowWriterError(writer_errors::kBadException);
  return buffer;
}

void SetItemChecked(const CWriterObject& dictionary, const char* key, const CWriterObject& value) {
  // The value is tested before the key, so an empty value with a null key reports "empty object".
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!key || !dictionary.SetDictElement(key, value)) ThrowWriterError(writer_errors::kBadException);
}

CWriterObject ArrayAtChecked(const CWriterObject& array, uint64_t index) {
  // The test uses all 64 bits; after the cast alone, index 4294967296 would read element 0.
  if (index >= array.GetArrayCount()) ThrowWriterError(writer_errors::kOutOfRange);
  return array.GetArrayElement(static_cast<uint32_t>(index));
}

void ArrayAppendChecked(const CWriterObject& array, const CWriterObject& value) {
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!array.AppendToArray(value)) ThrowWriterError(writer_errors::kBadException);
}

void ArrayAddChecked(const CWriterObject& array, const CWriterObject& value, bool atFront) {
  if (!atFront) {
    ArrayAppendChecked(array, value);
    return;
  }
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!array.InsertArrayElement(0, value)) ThrowWriterError(writer_errors::kBadException);
}

void ArrayInsertChecked(const CWriterObject& array, uint64_t index, const CWriterObject& value) {
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  // Tested before the index, so that a handle without an array is not reported as a range error.
  if (!ResolvedArray(array)) ThrowWriterError(writer_errors::kBadException);
  // An index equal to the count is allowed and adds at the end: an array of 3 takes 0 to 3.
  if (index > array.GetArrayCount()) ThrowWriterError(writer_errors::kOutOfRange);
  if (!array.InsertArrayElement(static_cast<uint32_t>(index), value)) {
    ThrowWriterError(writer_errors::kBadException);
  }
}

void ArrayRemoveChecked(const CWriterObject& array, uint64_t index) {
  CPdfiumArray* target = ResolvedArray(array);
  // Without an array the index is not looked at, so even a wild one passes quietly.
  if (!target) return;
  // Here the count itself is refused, unlike in ArrayInsertChecked: an array of 3 takes 0 to 2.
  if (index >= target->GetCount()) ThrowWriterError(writer_errors::kOutOfRange);
  target->RemoveAt(static_cast<size_t>(index));
}

CWriterObject ResolveChecked(const CWriterObject& handle) {
  CPdfiumObject* object = handle.GetObject();
  // An empty handle also comes back unchanged, so a caller that needs an object must still test
  // for one.
  if (!object || !object->IsReference()) return handle;
  CWriterObject direct = handle.GetDirectView();
  if (!direct.HasObject()) ThrowWriterError(writer_errors::kResolveObjectError);
  return direct;
}

int32_t GetDocumentPageCount(CPdfiumDocument* document) {
  if (!document) return -1;
  if (CEngineDocument* engine = CEngineDocument::FromPdfDocument(document)) return engine->GetPageCount();
  return document->GetPageCount();
}

CWriterObject GetPageChecked(CPdfiumDocument* document, uint64_t index) {
  int32_t count = GetDocumentPageCount(document);
  // The sign is tested first because -1 cast to uint64_t is the largest value and would let nearly
  // any index through. Passing both tests also means that the index fits the 32-bit cast below.
  if (count < 0 || index >= static_cast<uint64_t>(count)) ThrowWriterError(writer_errors::kOutOfRange);
  CWriterObject page = GetPageReference(document, static_cast<uint32_t>(index));
  if (!page.HasObject()) ThrowWriterError(writer_errors::kLoadPageFailed);
  return page;
}

// This function and LoadRawStreamChecked see only an empty result, so their errors do not tell why
// a look-up failed.
CWriterObject LoadObjectChecked(CPdfiumDocument* document, uint32_t number) {
  CWriterObject object = GetIndirectObject(document, number);
  if (!object.HasObject()) ThrowWriterError(writer_errors::kLoadObjectFailed);
  return object;
}

DataSourceHandle LoadRawStreamChecked(CPdfiumDocument* document, uint32_t number) {
  DataSourceHandle source = LoadRawStreamData(document, number);
  if (!source) ThrowWriterError(writer_errors::kOpenStreamFailed);
  return source;
}
