#include "pdf/writer/document_info.h"

#include <cstdio>
#include <cstdlib>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/writer_errors.h"

CWriterObject MakeDateText(time_t moment) {
  struct tm local = {};
  if (!localtime_r(&moment, &local) || local.tm_year < -1900) ThrowWriterError(writer_errors::kBadException);
  // The zone's offset as the C library reports it for that moment, in
  // whole minutes (daylight saving included).
  const long offset = local.tm_gmtoff / 60;
  const unsigned long magnitude = static_cast<unsigned long>(std::labs(offset));
  char text[64];
  const int written =
      std::snprintf(text, sizeof text, "D:%u%02u%02u%02u%02u%02u%c%02lu'%02lu",
                    static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_mon + 1),
                    static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                    static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec),
                    offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  if (written < 0 || static_cast<size_t>(written) >= sizeof text) ThrowWriterError(writer_errors::kBadException);
  return MakeStringChecked(text);
}

CWriterObject MakeCurrentDateText() { return MakeDateText(std::time(nullptr)); }

CWriterObject NewInfoDictionary() {
  CWriterObject info = MakeDictionaryChecked();
  info_keys::CreationDate(info).Set(MakeCurrentDateText());
  // A copy of the stored text, so both entries hold the same moment.
  info_keys::ModDate(info).Set(info_keys::CreationDate(info).Get());
  return info;
}
