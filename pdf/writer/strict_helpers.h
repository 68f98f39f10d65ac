#pragma once

// Helpers of the strict layer that builders of new PDF structure use:
// names and strings from printf formats, arrays and dictionaries built
// from chosen elements or keys of existing ones, and key removal. They
// throw writing-library errors (writer_errors.h); on a throw the result
// handle keeps its previous value and heap buffers are released.

#include <cstdarg>
#include <cstdint>

#include "pdf/writer/writer_object.h"

// Ends an index list of AppendArrayElements and MakeArrayFromElements.
inline constexpr uint64_t kEndOfIndexes = ~uint64_t{0};

// A new name of the formatted text. The text is formatted into 128 bytes:
// a text of 128 characters keeps its first 127, a longer one (or a failed
// print) throws "bad exception"; no object gives "bad allocation".
void MakeFormattedName(CWriterObject& result, const char* format, ...) __attribute__((format(printf, 2, 3)));
void MakeFormattedNameV(CWriterObject& result, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));
// A new string (hex flag off) of the formatted bytes, with a 32768-byte
// buffer and the same cut and limits.
void MakeFormattedString(CWriterObject& result, const char* format, ...) __attribute__((format(printf, 2, 3)));
void MakeFormattedStringV(CWriterObject& result, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));
// A new string holding the formatted wide text as a PDF text string; a
// text that does not fit 32768 wide characters throws "bad exception".
void MakeFormattedWideString(CWriterObject& result, const wchar_t* format, ...);
void MakeFormattedWideStringV(CWriterObject& result, const wchar_t* format, va_list args);

// A new empty array or dictionary into `result`; "bad allocation" when
// none can be made.
void MakeNewArray(CWriterObject& result);
void MakeNewDictionary(CWriterObject& result);

// Appends to `target` a deep copy of what each listed element of `source`
// resolves to, in list order; indexes not below the source's count are
// skipped. The list ends with kEndOfIndexes. A dangling reference gives
// "empty object"; a refused append "bad exception".
void AppendArrayElements(const CWriterObject& target, const CWriterObject& source, uint64_t first, ...);
void AppendArrayElementsV(const CWriterObject& target, const CWriterObject& source, uint64_t first,
                          va_list more);
void MakeArrayFromElements(CWriterObject& result, const CWriterObject& source, uint64_t first, ...);

// Stores in `target` a deep copy of what the source's value under each key
// resolves to (an indirect value arrives direct); absent keys are skipped.
// The key list ends with a null pointer or an empty text.
void CopyDictEntries(const CWriterObject& target, const CWriterObject& source, const char* first, ...);
void CopyDictEntriesV(const CWriterObject& target, const CWriterObject& source, const char* first,
                      va_list more);
void MakeDictFromEntries(CWriterObject& result, const CWriterObject& source, const char* first, ...);

// Removes each listed key; absent keys change nothing.
void RemoveDictKeys(const CWriterObject& dictionary, const char* first, ...);
void RemoveDictKeysV(const CWriterObject& dictionary, const char* first, va_list more);
