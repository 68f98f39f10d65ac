#include "platform/sysbase/os_version.h"

#include <sys/utsname.h>

namespace sysbase {

OsVersion ParseOsRelease(const char* release) {
  OsVersion version;
  if (release == nullptr) return version;
  int64_t* parts[3] = {&version.major, &version.minor, &version.patch};
  const char* p = release;
  for (int i = 0; i < 3; ++i) {
    if (*p < '0' || *p > '9') break;
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
      if (value < (INT64_MAX - 9) / 10) value = value * 10 + (*p - '0');
      ++p;
    }
    *parts[i] = value;
    if (*p != '.') break;
    ++p;
  }
  return version;
}

OsVersion GetOsVersion() {
  struct utsname name {};
  if (uname(&name) != 0) return {};
  return ParseOsRelease(name.release);
}

}  // namespace sysbase
