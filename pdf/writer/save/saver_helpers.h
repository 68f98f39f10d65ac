#pragma once

// Small object reads the two savers share.

#include <cstdint>

#include "pdf/writer/writer_object.h"

class IWriterSink;

// An owning copy of the dictionary of the stream (or dictionary) the handle
// resolves to, without the stream's data; empty when it is neither.
CWriterObject CopyStreamDictionary(const CWriterObject& stream);

// The declared Length of a stream or dictionary, references followed; 0
// when absent, not a number or negative.
int64_t DeclaredLength(const CWriterObject& stream);

// True when the Type (and, when `subtype` is not null, the Subtype) of the
// dictionary the handle resolves to are names or strings of exactly these
// bytes.
bool HasTypeText(const CWriterObject& object, const char* type, const char* subtype = nullptr);

// Writes printf-formatted text to the sink; true only when the sink took
// all of it.
bool WriteText(IWriterSink* sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
