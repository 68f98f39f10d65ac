#include "platform/sysbase/temp_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace sysbase {

namespace {

bool EndsWithTemplate(const std::string& path) {
  return path.size() >= 6 && path.compare(path.size() - 6, 6, "XXXXXX") == 0;
}

}  // namespace

std::string SystemTempFolder() {
  const char* value = getenv("TMPDIR");
  if (value != nullptr && value[0] == '/') {
    struct stat info {};
    if (stat(value, &info) == 0 && S_ISDIR(info.st_mode)) {
      std::string folder(value);
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      if (folder != "/") return folder;
    }
  }
  return "/tmp";
}

int CreateUniqueFile(std::string* pathTemplate) {
  if (!EndsWithTemplate(*pathTemplate)) return -1;
  std::string candidate = *pathTemplate;
  int fd = mkostemp(candidate.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  *pathTemplate = std::move(candidate);
  return fd;
}

bool CreateUniqueFolder(std::string* pathTemplate) {
  if (!EndsWithTemplate(*pathTemplate)) return false;
  std::string candidate = *pathTemplate;
  if (mkdtemp(candidate.data()) == nullptr) return false;
  *pathTemplate = std::move(candidate);
  return true;
}

}  // namespace sysbase
