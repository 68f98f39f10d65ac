#pragma once

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

// What a stream filter's Encode gives: the encoded data, the name (or array
// of names) to put in front of the stream's Filter, and the parameters for
// its DecodeParms (empty when there are none).
struct CEncodedStream {
  DataSourceHandle data;
  CWriterObject filterName;
  CWriterObject decodeParams;
};
