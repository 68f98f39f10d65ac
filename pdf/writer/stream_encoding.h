#pragma once

// Preparing a stream for writing through a stream filter: a copy of the
// stream whose Filter, DecodeParms and Length describe the encoded data,
// and the encoded data as a source. The given stream is never changed.

#include "pdf/writer/data_source.h"
#include "pdf/writer/stream_filter.h"
#include "pdf/writer/writer_object.h"

// The prepared copy (an owning handle) and its encoded data; both empty on
// failure.
struct EncodedStreamResult {
  CWriterObject stream;
  DataSourceHandle data;
};

// Encodes `source` with `filter` for the stream (or stream dictionary) the
// handle resolves to. The copy's Filter gets the filter's name in front of
// any present filters, DecodeParms the filter's parameters when it gives
// any. When `length` holds a reference, Length becomes that reference and
// the encoded source comes back unread; otherwise the encoded data are read
// into memory, Length becomes their byte count and the data come back as a
// buffer source. Empty when the handle is no dictionary or stream, the
// source or filter is missing, the filter declines the stream, or any step
// fails (encoded data that cannot be read whole included).
EncodedStreamResult EncodeStream(const CWriterObject& stream, const DataSourceHandle& source,
                                 const StreamFilterHandle& filter, const CWriterObject& length);

// A new Filter value: the new filter name(s) first, then the existing ones.
// Without an existing entry (empty or void) a copy of the new entry, so a
// name stays a name. Empty when the new entry is neither a name nor an
// array, or the existing one is present but neither.
CWriterObject CombineFilters(const CWriterObject& existing, const CWriterObject& added);
