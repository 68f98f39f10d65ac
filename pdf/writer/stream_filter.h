#pragma once

// CStreamFilter: a stream encoder of a save. It compresses a stream's data
// and names the filter the stream dictionary must then carry. Filters are
// held through shared pointers and keep no mutable state. Slots after the
// two destructors, in order: Encode, GetFilterName, CanApply.

#include <memory>

#include "pdf/writer/data_source.h"
#include "pdf/writer/encoded_stream.h"
#include "pdf/writer/writer_object.h"

class CStreamFilter {
 public:
  virtual ~CStreamFilter();
  CStreamFilter(const CStreamFilter&) = delete;
  CStreamFilter& operator=(const CStreamFilter&) = delete;

  // Slot 3: the encoding of the source; the data are empty when the
  // encoder cannot be made. Nothing is read until the result is.
  virtual CEncodedStream Encode(const DataSourceHandle& source) const = 0;
  // Slot 4: a copy of the handle on the filter's name.
  virtual CWriterObject GetFilterName() const;
  // Slot 5: whether this filter may be added to the stream (or stream
  // dictionary) the handle resolves to. Without the allow-on-filtered flag
  // only streams that carry no filter yet qualify; with it, any stream
  // whose Filter does not name this filter already. False for anything
  // that is no dictionary or stream, or whose Filter is neither a name nor
  // an array.
  virtual bool CanApply(const CWriterObject& object) const;

  bool AllowsFiltered() const { return m_allowOnFiltered; }

 protected:
  CStreamFilter(bool allowOnFiltered, const char* name);

 private:
  bool m_allowOnFiltered;
  CWriterObject m_name;
};

using StreamFilterHandle = std::shared_ptr<CStreamFilter>;
