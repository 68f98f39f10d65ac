#pragma once

// The example host (bin/vantrel) converting files as the writers' tests
// run it: a corpus file to an output named after it with a TMPDIR of its
// own (to see that the conversion leaves nothing behind there), or one
// file to another; and the entries of a folder.

#include <dirent.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace vantrel::testing {

// What one `vantrel convert` of a corpus file left.
struct HostConversion {
  ToolResult run;               // exit code; messages, standard error included
  std::string path;             // the output's path
  bool tempLeftEmpty = false;   // the run's own TMPDIR was empty afterwards
};

// Corpus file `name` converted to a scratch-folder file named after it
// with `extension` (".doc") in place of ".pdf", the `extra` arguments after
// the two paths, with a fresh, empty TMPDIR.
inline HostConversion ConvertCorpusFile(const std::string& name, const std::string& extension,
                                        const std::vector<std::string>& extra = {}) {
  HostConversion result;
  const std::string temp = ScratchDir();
  const std::string base = name.substr(name.find_last_of('/') + 1);
  result.path = ScratchDir() + "/" + base.substr(0, base.size() - 4) + extension;
  std::vector<std::string> arguments = {"convert", CorpusPath(name), result.path};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  result.run = RunHostWithTmpdir(temp, arguments);
  result.tempLeftEmpty = IsEmptyFolder(temp);
  return result;
}

// `source` converted by the example host to `output`; its messages,
// standard error included.
inline ToolResult ConvertThroughHost(const std::string& source, const std::string& output) {
  return RunToolUncached(
      {"sh", "-c", "\"$1\" convert \"$2\" \"$3\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", source, output});
}

// The names in `folder` but "." and "..", in the order the folder lists
// them; none when it cannot be read.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

}  // namespace vantrel::testing
