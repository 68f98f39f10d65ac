/*
 * Runs programs as child processes and hands back their standard output and exit status, with a
 * cache on disk in front. RunTool chooses between the cache and a direct run; RunToolUncached does
 * the fork, the exec and the reading. MutoolPageChars and SignPdfPlaceholder build on these two,
 * one to parse a page's characters, the other to put a signature into a PDF's bytes. The cache
 * folder is shared by test processes, so an entry is written under a temporary name and then
 * renamed into place.
 */
#include "tests/support/oracle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace vantrel::testing {
namespace {

// Passing one call's result as the next call's `h` continues the hash, as if the pieces were one
// block of bytes.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::string CacheKey(const std::vector<std::string>& argv) {
  uint64_t h = 1469598103934665603ull;
  for (const std::string& a : argv) {
    // The extra byte is the string's closing NUL. It separates the arguments, so {"ab", "c"} and
    // {"a", "bc"} give different keys.
    h = Fnv1a(a.data(), a.size() + 1, h);
    struct stat st;
    // Mixing in a file's contents gives an edited file a new key, so its old answer is no longer
    // found.
    if (stat(a.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      std::vector<uint8_t> bytes = ReadFileBytes(a);
      h = Fnv1a(bytes.data(), bytes.size(), h);
    }
  }
  char buf[32];
  snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

bool ToolAvailable(const std::string& program) {
  const char* path = getenv("PATH");
  if (!path) return false;
  std::stringstream ss(path);
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    std::string full = dir + "/" + program;
    if (access(full.c_str(), X_OK) == 0) return true;
  }
  return false;
}

ToolResult RunToolUncached(const std::vector<std::string>& argv) {
  ToolResult result;
  if (argv.empty()) return result;
  // Checked before the fork, because the child could report a failed exec only as status 127.
  if (!ToolAvailable(argv[0])) {
    ADD_FAILURE() << "reference tool not installed: " << argv[0];
    return result;
  }
  int fds[2];
  if (pipe(fds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    FILE* devnull = fopen("/dev/null", "w");
    if (devnull) dup2(fileno(devnull), 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit leaves out the parent's exit handlers and the stdio buffers copied by fork, which exit
    // would run and flush a second time.
    _exit(127);
  }
  // The parent's copy of the write end must go, or read would never see the end of the output.
  close(fds[1]);
  // The output is drained before waitpid: a child that fills the pipe blocks until someone reads,
  // so waiting first could hang both.
  char buf[65536];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which RunTool doesn't cache.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ToolResult RunTool(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  // Files in a test's scratch folder have a fresh path on every run, so an
  // answer about them would never be asked again: such calls are not cached.
  const std::string scratch = BinaryDir() + "/test-scratch/";
  for (const std::string& a : argv) {
    if (a.find(scratch) != std::string::npos) return RunToolUncached(argv);
  }
  std::string dir = BinaryDir() + "/oracle-cache";
  mkdir(dir.c_str(), 0700);
  std::string file = dir + "/" + CacheKey(argv);
  {
    // An entry is the exit code, one newline and the raw output. get() takes just that newline, so
    // output that begins with white space comes back whole.
    std::ifstream in(file, std::ios::binary);
    ToolResult cached;
    // A cache file that does not start with an exit code (cut short when
    // the disk filled) is a miss and is written again.
    if (in && (in >> cached.exitCode) && in.get() == '\n') {
      cached.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return cached;
    }
  }
  ToolResult result = RunToolUncached(argv);
  // A tool's own failure status is cached like a success; -1 is not.
  if (result.exitCode >= 0) {
    // The process id keeps two test processes from writing the same temporary file.
    std::string tmp = file + ".tmp" + std::to_string(getpid());
    std::ofstream out(tmp, std::ios::binary);
    out << result.exitCode << '\n' << result.output;
    // Closing first flushes the stream, so a late write error shows in the test that follows.
    out.close();
    // Only a completely written answer is kept.
    if (out) {
      rename(tmp.c_str(), file.c_str());
    } else {
      unlink(tmp.c_str());
    }
  }
  return result;
}

ToolResult RunHostWithTmpdir(const std::string& tmpdir, const std::vector<std::string>& arguments) {
  // The folder lands in $0 and the program is the first word of "$@", so TMPDIR is set for that
  // command alone.
  std::vector<std::string> argv = {"sh", "-c", "TMPDIR=\"$0\" \"$@\" 2>&1", tmpdir, BinaryDir() + "/bin/vantrel"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToolUncached(argv);
}

std::vector<StextChar> MutoolPageChars(const std::string& pdf, int page) {
  const std::string xml = RunTool({"mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf, std::to_string(page)}).output;
  auto attribute = [](const std::string& element, const std::string& name) {
    // The leading space and the =" keep "y" from matching the tail of a longer attribute name. The
    // 3 added below covers the space, the equals sign and the quote.
    const size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    const size_t from = at + name.size() + 3;
    return element.substr(from, element.find('"', from) - from);
  };
  std::vector<StextChar> chars;
  bool lineOpen = false;
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (xml.compare(at, 6, "<line ") == 0 || xml.compare(at, 6, "<line>") == 0) lineOpen = false;
    if (xml.compare(at, 6, "<char ") != 0) continue;
    const std::string element = xml.substr(at, xml.find("/>", at) - at);
    const std::string y = attribute(element, "y");
    // A character without a y is skipped before lineOpen is set, so the next one still opens the
    // line.
    if (y.empty()) continue;
    chars.push_back({attribute(element, "c"), std::atof(attribute(element, "x").c_str()), std::atof(y.c_str()), !lineOpen});
    lineOpen = true;
  }
  return chars;
}

std::string SignPdfPlaceholder(const std::string& file, size_t rangeAt, size_t contentsAt, size_t rangeStart,
                               bool attributes) {
  std::string out = file;
  const size_t open = out.find('(', contentsAt);
  const size_t close = open == std::string::npos ? open : out.find(')', open);
  const size_t rangeOpen = out.find('(', rangeAt);
  // A rangeStart past the literal would make the subtraction below wrap around.
  if (close == std::string::npos || rangeOpen == std::string::npos || rangeStart > open) return std::string();
  const size_t after = close + 1;
  // With rangeStart 0, the literal from 1000 up to 9000 and a file of 10000 bytes, this is "[0
  // 1000 9000 1000]".
  const std::string range = "[" + std::to_string(rangeStart) + " " + std::to_string(open - rangeStart) + " " +
                            std::to_string(after) + " " + std::to_string(out.size() - after) + "]";
  if (range.size() > 38) return std::string();
  // Padding to the same 38 characters keeps all later offsets valid. This has to come before the
  // data is cut out, since the signed bytes include the range itself.
  out.replace(rangeOpen, 38, range + std::string(38 - range.size(), ' '));
  const std::string dir = ScratchDir();
  const std::string data = out.substr(rangeStart, open - rangeStart) + out.substr(after);
  if (!WriteFileBytes(dir + "/sign-data.bin", data.data(), data.size())) return std::string();
  if (RunToolUncached({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "/sign-key.pem",
                       "-out", dir + "/sign-cert.pem", "-subj", "/CN=Vantrel Test Signer", "-days", "1"})
          .exitCode != 0)
    return std::string();
  std::vector<std::string> sign = {"openssl", "cms", "-sign", "-binary", "-outform", "DER", "-md", "sha256",
                                   "-in", dir + "/sign-data.bin", "-signer", dir + "/sign-cert.pem", "-inkey",
                                   dir + "/sign-key.pem", "-out", dir + "/sign.der"};
  if (!attributes) sign.push_back("-noattr");
  if (RunToolUncached(sign).exitCode != 0) return std::string();
  const std::vector<uint8_t> der = ReadFileBytes(dir + "/sign.der");
  std::string hex;
  for (uint8_t byte : der) {
    char pair[3];
    std::snprintf(pair, sizeof(pair), "%02X", byte);
    hex += pair;
  }
  // The room between the delimiters: a literal from 1000 up to 9000 holds 7998 digits, or 3999
  // bytes of signature.
  const size_t digits = after - open - 2;
  if (der.empty() || hex.size() > digits) return std::string();
  // The new literal is exactly as long as the old one, so the ranges written above still fit.
  out.replace(open, after - open, "<" + hex + std::string(digits - hex.size(), '0') + ">");
  return out;
}

}  // namespace vantrel::testing
