#include "platform/pdf/codec/jpx_stream.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace {

OPJ_SIZE_T ReadFromSource(void* buffer, OPJ_SIZE_T size, void* user) {
  auto* src = static_cast<CPdfiumJpxSource*>(user);
  if (src->pos >= src->size) return static_cast<OPJ_SIZE_T>(-1);
  const size_t n = std::min<size_t>(size, src->size - src->pos);
  std::memcpy(buffer, src->data + src->pos, n);
  src->pos += n;
  return n;
}

OPJ_OFF_T SkipInSource(OPJ_OFF_T count, void* user) {
  auto* src = static_cast<CPdfiumJpxSource*>(user);
  if (count < 0) {
    const size_t back = std::min<size_t>(static_cast<size_t>(-count), src->pos);
    src->pos -= back;
    return -static_cast<OPJ_OFF_T>(back);
  }
  const size_t fwd = std::min<size_t>(static_cast<size_t>(count), src->size - src->pos);
  src->pos += fwd;
  return static_cast<OPJ_OFF_T>(fwd);
}

OPJ_BOOL SeekInSource(OPJ_OFF_T offset, void* user) {
  auto* src = static_cast<CPdfiumJpxSource*>(user);
  if (offset < 0 || static_cast<uint64_t>(offset) > src->size) return OPJ_FALSE;
  src->pos = static_cast<size_t>(offset);
  return OPJ_TRUE;
}

OPJ_SIZE_T WriteToSink(void* buffer, OPJ_SIZE_T size, void* user) {
  auto* sink = static_cast<CPdfiumJpxSink*>(user);
  const size_t end = sink->pos + size;
  if (end > sink->out->size()) sink->out->resize(end);
  std::memcpy(sink->out->data() + sink->pos, buffer, size);
  sink->pos = end;
  return size;
}

OPJ_OFF_T SkipInSink(OPJ_OFF_T count, void* user) {
  auto* sink = static_cast<CPdfiumJpxSink*>(user);
  if (count < 0 && static_cast<size_t>(-count) > sink->pos) return -1;
  sink->pos = static_cast<size_t>(static_cast<OPJ_OFF_T>(sink->pos) + count);
  if (sink->pos > sink->out->size()) sink->out->resize(sink->pos);
  return count;
}

OPJ_BOOL SeekInSink(OPJ_OFF_T offset, void* user) {
  auto* sink = static_cast<CPdfiumJpxSink*>(user);
  if (offset < 0) return OPJ_FALSE;
  sink->pos = static_cast<size_t>(offset);
  if (sink->pos > sink->out->size()) sink->out->resize(sink->pos);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

}  // namespace

void* PdfiumCreateJpxReadStream(CPdfiumJpxSource* source) {
  opj_stream_t* s = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  if (!s) return nullptr;
  opj_stream_set_user_data(s, source, nullptr);
  opj_stream_set_user_data_length(s, source->size);
  opj_stream_set_read_function(s, ReadFromSource);
  opj_stream_set_skip_function(s, SkipInSource);
  opj_stream_set_seek_function(s, SeekInSource);
  return s;
}

void* PdfiumCreateJpxWriteStream(CPdfiumJpxSink* sink) {
  opj_stream_t* s = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
  if (!s) return nullptr;
  opj_stream_set_user_data(s, sink, nullptr);
  opj_stream_set_write_function(s, WriteToSink);
  opj_stream_set_skip_function(s, SkipInSink);
  opj_stream_set_seek_function(s, SeekInSink);
  return s;
}

void PdfiumDestroyJpxStream(void* stream) {
  if (stream) opj_stream_destroy(static_cast<opj_stream_t*>(stream));
}

void PdfiumSilenceJpxCodec(void* codec) {
  auto* c = static_cast<opj_codec_t*>(codec);
  opj_set_info_handler(c, Quiet, nullptr);
  opj_set_warning_handler(c, Quiet, nullptr);
  opj_set_error_handler(c, Quiet, nullptr);
}
