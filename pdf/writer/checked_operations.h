#pragma once

// Checked object operations: each makes one object or does one access on
// writer handles and throws a writing-library error (writer_errors.h)
// where the plain CWriterObject operation would answer false or an empty
// handle. Objects made here are owned by their handle and carry no number.

#include <cstdint>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CPdfiumDocument;

// --- Construction; "bad allocation" when no object results ---
CWriterObject MakeDictionaryChecked();
CWriterObject MakeArrayChecked();
CWriterObject MakeIntegerChecked(int32_t value);
// The count is stored as a signed 32-bit integer; a count above its range
// throws "bad exception" instead of wrapping to a negative number.
CWriterObject MakeIntegerChecked(uint32_t count);
CWriterObject MakeIntegerChecked(uint64_t count);
// A reference bound to no document.
CWriterObject MakeReferenceChecked(uint32_t number, uint32_t generation);
// A byte string of a NUL-terminated text (a null text gives the empty one).
CWriterObject MakeStringChecked(const char* text);
// A byte string or a name from a printf format; the limits are those of
// MakeFormattedString and MakeFormattedName (strict_helpers.h).
CWriterObject MakeStringFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
CWriterObject MakeNameFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
CWriterObject MakeNullChecked();
// A name with the bytes of `text`, stored into `target`.
void MakeNameChecked(CWriterObject& target, const char* text);
// A string holding the wide text as a PDF text string; a length of
// 4294967295 runs to the terminating NUL.
CWriterObject MakeTextStringChecked(const wchar_t* text, uint32_t length);
ByteBufferHandle MakeByteBufferChecked(uint32_t capacity);
DataSourceHandle MakeBufferSourceChecked(const ByteBufferHandle& buffer);
// Everything the source yields; "bad exception" when reading fails
// (including a source that met an error).
ByteBufferHandle ReadSourceChecked(const DataSourceHandle& source, uint64_t sizeHint);

// --- Access ---
// Stores under `key`: "empty object" for a value without object, "bad
// exception" when the store is refused.
void SetItemChecked(const CWriterObject& dictionary, const char* key, const CWriterObject& value);
// The element as stored; "out of range" when the index is not below the
// element count.
CWriterObject ArrayAtChecked(const CWriterObject& array, uint64_t index);
void ArrayAppendChecked(const CWriterObject& array, const CWriterObject& value);
// Appends, or inserts at index 0 when `atFront` is set.
void ArrayAddChecked(const CWriterObject& array, const CWriterObject& value, bool atFront);
// Inserts before `index`; an index above the count is "out of range".
void ArrayInsertChecked(const CWriterObject& array, uint64_t index, const CWriterObject& value);
// Removes (and releases) the element; nothing when the handle holds no
// array; "out of range" past the end.
void ArrayRemoveChecked(const CWriterObject& array, uint64_t index);
// A view on the object a reference leads to; other handles unchanged;
// "resolve object error" when a reference does not resolve.
CWriterObject ResolveChecked(const CWriterObject& handle);
// The page count of a document (through its engine document when there is
// one); -1 without a document.
int32_t GetDocumentPageCount(CPdfiumDocument* document);
// A reference on the page at `index`: "out of range" when not below the
// page count (any index without a document), "load page failed" when no
// page object comes back.
CWriterObject GetPageChecked(CPdfiumDocument* document, uint64_t index);
// Indirect object `number`: "load object failed" when there is none.
CWriterObject LoadObjectChecked(CPdfiumDocument* document, uint32_t number);
// The stream's data as stored: "open stream failed" when it cannot be read.
DataSourceHandle LoadRawStreamChecked(CPdfiumDocument* document, uint32_t number);
