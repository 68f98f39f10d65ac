/*
 * Builds PDF names, strings, arrays and dictionaries for callers that want a thrown error instead
 * of an empty handle. The variadic functions open and close the argument list around a V function
 * that does the work; whoever calls a V function directly must start and end the list. A new
 * object is moved into the caller's result as the last step, so a throw before that leaves the old
 * value in place. Lists of indexes and keys carry no count and end with a marker.
 */
#include "pdf/writer/strict_helpers.h"

#include <cstdio>
#include <cwchar>
#include <memory>

#include "pdf/writer/capture_failure.h"
#include "pdf/writer/checked_operations.h"
#include "pdf/writer/writer_errors.h"

namespace {

constexpr size_t kNameBufferSize = 128;
constexpr size_t kStringBufferSize = 32768;

// Formats into a buffer of `size` bytes: the count of bytes kept (at most
// size - 1). A text longer than the buffer, or a failed print, throws.
size_t FormatBounded(char* buffer, size_t size, const char* format, va_list args) {
  int needed = std::vsnprintf(buffer, size, format ? format : "", args);
  // The comparison lets a text of exactly `size` characters through. With 128 bytes, 127
  // characters are kept whole, 128 lose the last one to the closing NUL, and 129 throw.
  if (needed < 0 || static_cast<size_t>(needed) > size) ThrowWriterError(writer_errors::kBadException);
  return static_cast<size_t>(needed) < size ? static_cast<size_t>(needed) : size - 1;
}

void TakeOrThrow(CWriterObject& result, CWriterObject made) {
  // The check comes before the move, so a failed creation does not clear `result`.
  if (!made.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
  result = std::move(made);
}

void AppendCopyOf(const CWriterObject& target, const CWriterObject& element) {
  ArrayAppendChecked(target, element.CloneDirect());
}

}  // namespace

void MakeFormattedNameV(CWriterObject& result, const char* format, va_list args) {
  char buffer[kNameBufferSize];
  size_t n = FormatBounded(buffer, sizeof buffer, format, args);
  TakeOrThrow(result, CWriterObject::NewName(std::string_view(buffer, n)));
}

void MakeFormattedName(CWriterObject& result, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A throw must not skip va_end, so the failure is held as an exception pointer, the list is
  // closed, and only then is the error passed on. The other variadic functions that can throw do
  // the same.
  const std::exception_ptr failure = CaptureFailure([&] { MakeFormattedNameV(result, format, args); });
  va_end(args);
  if (failure) std::rethrow_exception(failure);
}

void MakeFormattedStringV(CWriterObject& result, const char* format, va_list args) {
  // The buffer is too large to put on the stack without care, and the unique_ptr frees it when
  // formatting or creation throws.
  std::unique_ptr<char[]> buffer(new char[kStringBufferSize]);
  size_t n = FormatBounded(buffer.get(), kStringBufferSize, format, args);
  TakeOrThrow(result, CWriterObject::NewString(buffer.get(), static_cast<uint32_t>(n)));
}

void MakeFormattedString(CWriterObject& result, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::exception_ptr failure = CaptureFailure([&] { MakeFormattedStringV(result, format, args); });
  va_end(args);
  if (failure) std::rethrow_exception(failure);
}

void MakeFormattedWideStringV(CWriterObject& result, const wchar_t* format, va_list args) {
  std::unique_ptr<wchar_t[]> buffer(new wchar_t[kStringBufferSize]);
  int n = std::vswprintf(buffer.get(), kStringBufferSize, format ? format : L"", args);
  // Unlike vsnprintf, vswprintf reports a text that does not fit as a negative count, so wide text
  // is never cut: it fits with its closing NUL or throws.
  if (n < 0) ThrowWriterError(writer_errors::kBadException);
  TakeOrThrow(result, CWriterObject::NewString(buffer.get(), static_cast<uint32_t>(n)));
}

void MakeFormattedWideString(CWriterObject& result, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::exception_ptr failure = CaptureFailure([&] { MakeFormattedWideStringV(result, format, args); });
  va_end(args);
  if (failure) std::rethrow_exception(failure);
}

void MakeNewArray(CWriterObject& result) {
  CWriterObject made = CWriterObject::NewArray();
  TakeOrThrow(result, std::move(made));
}

void MakeNewDictionary(CWriterObject& result) {
  CWriterObject made = CWriterObject::NewDictionary();
  TakeOrThrow(result, std::move(made));
}

void AppendArrayElementsV(const CWriterObject& target, const CWriterObject& source, uint64_t first,
                          va_list more) {
  // The count is taken once, so when target and source are the same array, elements appended by
  // this call cannot be selected by it.
  const uint32_t count = source.GetArrayCount();
  // With three elements in the source, the list 2, 7, 0, kEndOfIndexes appends elements 2 and 0
  // and skips 7. Arguments are read as uint64_t, so callers must pass that type; a plain int
  // literal would be undefined behaviour.
  for (uint64_t index = first; index != kEndOfIndexes; index = va_arg(more, uint64_t)) {
    if (index < count) AppendCopyOf(target, ArrayAtChecked(source, index));
  }
}

void AppendArrayElements(const CWriterObject& target, const CWriterObject& source, uint64_t first, ...) {
  va_list more;
  va_start(more, first);
  const std::exception_ptr failure = CaptureFailure([&] { AppendArrayElementsV(target, source, first, more); });
  va_end(more);
  if (failure) std::rethrow_exception(failure);
}

void MakeArrayFromElements(CWriterObject& result, const CWriterObject& source, uint64_t first, ...) {
  // Elements are gathered in a local array, so `result` never shows a half-built one and may even
  // be the same handle as `source`.
  CWriterObject array;
  MakeNewArray(array);
  va_list more;
  va_start(more, first);
  const std::exception_ptr failure = CaptureFailure([&] { AppendArrayElementsV(array, source, first, more); });
  va_end(more);
  if (failure) std::rethrow_exception(failure);
  result = std::move(array);
}

void CopyDictEntriesV(const CWriterObject& target, const CWriterObject& source, const char* first,
                      va_list more) {
  // Null is tested before the text is read, so either end marker stops the loop, even as the first
  // key. A null marker must be passed as a pointer, since va_arg reads one.
  for (const char* key = first; key && *key; key = va_arg(more, const char*)) {
    CWriterObject value = source.GetDictElement(key);
    // An absent key also leaves an entry that the target already has under it in place.
    if (!value.HasObject()) continue;
    SetItemChecked(target, key, value.CloneDirect());
  }
}

void CopyDictEntries(const CWriterObject& target, const CWriterObject& source, const char* first, ...) {
  va_list more;
  va_start(more, first);
  const std::exception_ptr failure = CaptureFailure([&] { CopyDictEntriesV(target, source, first, more); });
  va_end(more);
  if (failure) std::rethrow_exception(failure);
}

void MakeDictFromEntries(CWriterObject& result, const CWriterObject& source, const char* first, ...) {
  CWriterObject dictionary;
  MakeNewDictionary(dictionary);
  va_list more;
  va_start(more, first);
  const std::exception_ptr failure = CaptureFailure([&] { CopyDictEntriesV(dictionary, source, first, more); });
  va_end(more);
  if (failure) std::rethrow_exception(failure);
  // Reached only when the copying raised no failure; the source is no longer needed by then.
  result = std::move(dictionary);
}

void RemoveDictKeysV(const CWriterObject& dictionary, const char* first, va_list more) {
  for (const char* key = first; key && *key; key = va_arg(more, const char*)) {
    dictionary.RemoveDictElement(key);
  }
}

void RemoveDictKeys(const CWriterObject& dictionary, const char* first, ...) {
  va_list more;
  va_start(more, first);
  // The removal loop calls none of the throwing checked helpers, so no failure is captured around
  // it.
  RemoveDictKeysV(dictionary, first, more);
  va_end(more);
}
