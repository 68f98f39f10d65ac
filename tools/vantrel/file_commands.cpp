/*
 * Puts files into a PDF as attachments and writes a PDF's attachments out to a folder. AttachFiles
 * picks one of two routes for the whole run, the portfolio's top folder or the plain attachment
 * list, and saves once after the last file. DetachFiles walks the attachment list, reduces each
 * stored name to a plain file name and creates a new file for it, so existing files are left
 * alone. Helpers report failure through an error text or errno, which the two commands turn into a
 * message and an exit status.
 */
#include "tools/vantrel/file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_embedded_files.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_portfolio.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_md5.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/quiet_console.h"

namespace {

// Attempts at a free name before detach gives up on one attachment.
constexpr int kMaxNameAttempts = 10000;

// Puts the pointer into a PdfRef before reading it, so callers can pass a getter's result
// directly. A null gives an empty string, which DetachFiles uses to fall back to another name.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  return held ? HostUtf8FromWide(held->GetString(), held->GetLength()) : std::string();
}

// Two lower-case digits for each byte, high half first: 0xA7 becomes "a7", and the 16 bytes give
// 32 characters.
std::string HexText(const std::array<uint8_t, 16>& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// "docs/a.pdf" gives "a.pdf"; a path without a slash is returned unchanged.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The bytes read here serve for the size, the checksum and the test for an empty file. The library
// gets the content itself through a HostFileStream on the same path.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path + ": " + (errno == ENOENT ? std::string("there is no such file") : std::strerror(errno));
    return false;
  }
  data->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

// Embeds one file as a plain attachment: a new file specification with F
// and UF, its embedded stream with the data, Size and the MD5 checksum.
bool AttachPlain(IPdfDocument* document, IPdfEmbeddedFiles* files, const std::string& path, const std::string& name,
                 const std::vector<uint8_t>& data, const HostLibrary& library, std::string* error) {
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfFileSpec> spec(factory ? factory->CreateFileSpec() : nullptr);
  PdfRef<HostWideString> wideName(new HostWideString(name));
  PdfRef<IPdfEmbeddedFile> embedded(spec ? spec->CreateEmbeddedFile() : nullptr);
  PdfRef<HostFileStream> stream(new HostFileStream(path));
  // A null factory or file specification makes `embedded` null as well, so this one test covers
  // the three steps above and allows `spec` to be used after it.
  if (!embedded || !spec->SetFileName(wideName.Get()) || !spec->SetUnicodeFileName(wideName.Get())) {
    *error = WithPdfError("the library could not make an attachment for " + path, library.getLastError());
    return false;
  }
  // An empty file has no data to store; its stream stays empty.
  if (!data.empty() && !embedded->SetData(stream.Get())) {
    *error = WithPdfError("the library could not embed " + path, library.getLastError());
    return false;
  }
  // The checksum is stored here as the 16 raw bytes of the digest, whereas AttachToPortfolio
  // passes it as hexadecimal text.
  const std::array<uint8_t, 16> digest = HostMd5(data);
  PdfRef<HostByteString> checkSum(new HostByteString(std::string(digest.begin(), digest.end())));
  embedded->SetSize(static_cast<uint32_t>(data.size()));
  embedded->SetCheckSum(checkSum.Get());
  if (!files->Add(wideName.Get(), spec.Get())) {
    *error = WithPdfError("the library could not list " + name + " among the attachments", library.getLastError());
    return false;
  }
  return true;
}

// Embeds one file into the portfolio's top folder, replacing a file of the
// same name there.
bool AttachToPortfolio(IPdfPortfolio* portfolio, const std::string& path, const std::string& name,
                       const std::vector<uint8_t>& data, const HostLibrary& library, std::string* error) {
  PdfRef<IPdfPortfolioFolder> root(portfolio->GetRootFolder());
  PdfRef<HostWideString> wideName(new HostWideString(name));
  PdfRef<HostWideString> description(new HostWideString(""));
  PdfRef<HostByteString> subtype(new HostByteString(""));
  PdfRef<HostByteString> checkSum(new HostByteString(HexText(HostMd5(data))));
  PdfRef<HostFileStream> stream(new HostFileStream(path));
  if (!root) {
    *error = WithPdfError("the portfolio has no top folder", library.getLastError());
    return false;
  }
  PdfRef<IPdfPortfolioNode> existing(root->FindChild(wideName.Get()));
  // Just a file is removed to make room; a folder of the same name stays where it is.
  if (existing && existing->GetKind() == kPdfPortfolioFile) root->RemoveChild(existing.Get());
  struct stat status {};
  // The file's own modification time, or the present time when it cannot be asked for.
  const uint64_t modified = stat(path.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_mtime)
                                                             : static_cast<uint64_t>(std::time(nullptr));
  PdfRef<IPdfPortfolioFile> file(root->AddFile(stream.Get(), wideName.Get(), description.Get(), subtype.Get(),
                                               checkSum.Get(), modified));
  if (!file) {
    *error = WithPdfError("the library could not add " + path + " to the portfolio", library.getLastError());
    return false;
  }
  return true;
}

// Opens a new file in `folder` under `name`, or under name-2.ext, name-3.ext
// ... when that exists; never follows or replaces an existing entry.
int CreateFreshFile(const std::string& folder, const std::string& name, std::string* chosen) {
  const size_t dot = name.find_last_of('.');
  // A dot in first place does not start an extension: ".profile" is followed by ".profile-2".
  // Otherwise the last dot counts, so "a.tar.gz" becomes "a.tar-2.gz".
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    *chosen = attempt == 1 ? name : stem + "-" + std::to_string(attempt) + extension;
    const std::string path = folder + "/" + *chosen;
    // O_EXCL makes the test for an existing entry and the creation one step, so no other process
    // can take the name in between. The caller owns the descriptor and must close it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another attempt. Other errors, such as a folder without write
    // access, return -1 at once with errno left for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteStream(int fd, IPdfStream* stream) {
  std::vector<uint8_t> buffer(1 << 16);
  for (;;) {
    const uint64_t got = stream->Read(buffer.data(), buffer.size());
    if (got == 0 || got > buffer.size()) return true;
    size_t done = 0;
    // write may take fewer bytes than asked, so the rest is sent from where it stopped: after
    // 40,000 of 65,536 bytes the next call starts at offset 40,000.
    while (done < got) {
      const ssize_t written = write(fd, buffer.data() + done, static_cast<size_t>(got) - done);
      if (written <= 0) return false;
      done += static_cast<size_t>(written);
    }
  }
}

}  // namespace

// Reduces a name stored in a document to a single entry for the target folder. "C:\docs\a.txt" and
// "C:a.txt" both give "a.txt", and control characters become underscores. What is left empty, "."
// or ".." becomes "attachment", because those cannot name a new file.
std::string PlainAttachmentName(const std::string& name) {
  std::string plain = name;
  const size_t separator = plain.find_last_of("/\\");
  if (separator != std::string::npos) plain = plain.substr(separator + 1);
  if (plain.size() >= 2 && plain[1] == ':' && std::isalpha(static_cast<unsigned char>(plain[0]))) {
    plain = plain.substr(2);
  }
  for (char& c : plain) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  }
  if (plain.empty() || plain == "." || plain == "..") plain = "attachment";
  return plain;
}

int AttachFiles(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, false, "pdf", &error))
    return status;
  // The output may not be one of the files to attach either; this is settled before the input is
  // opened.
  if (OutputStaging::CheckNotAnInput(line.output, line.files, &error) != OutputStaging::Check::kFine) return Usage(error);
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "attaching files to it")) return status;
  IPdfDocument* document = opened.document.Get();
  PdfRef<IPdfPortfolio> portfolio(document->GetPortfolio());
  // Asked for only when there is no portfolio, so exactly one of the two pointers is set after the
  // next test, and the loop chooses its route by it.
  PdfRef<IPdfEmbeddedFiles> files(portfolio ? nullptr : document->GetEmbeddedFiles());
  if (!portfolio && !files) return Fail(WithPdfError("the library gave no attachments for " + line.input, library.getLastError()));
  for (const std::string& path : line.files) {
    struct stat status {};
    // A path that stat cannot find passes this test and is reported by ReadWholeFile, which gives
    // the reason.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return Fail(path + " is not a plain file");
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, &data, &error)) return Fail(error);
    const std::string name = BaseName(path);
    const bool done = portfolio ? AttachToPortfolio(portfolio.Get(), path, name, data, library, &error)
                                : AttachPlain(document, files.Get(), path, name, data, library, &error);
    if (!done) return Fail(error);
  }
  if (!SaveStaged(document, line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("wrote %s with %zu attached\n", line.output.c_str(), line.files.size());
  return 0;
}

int DetachFiles(const HostLibrary& library, const CommandLine& line) {
  const std::string& folder = line.output;
  struct stat status {};
  if (stat(folder.c_str(), &status) == 0) {
    if (!S_ISDIR(status.st_mode)) return Usage(folder + " exists and is not a folder");
  } else if (mkdir(folder.c_str(), 0755) != 0) {
    return Fail("cannot make the folder " + folder + ": " + std::strerror(errno));
  }
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  PdfRef<IPdfEmbeddedFiles> files(opened.document->GetEmbeddedFiles());
  if (!files) return Fail(WithPdfError("the library gave no attachments for " + line.input, library.getLastError()));
  const uint32_t count = files->GetCount();
  uint32_t written = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string key = Utf8(files->GetName(static_cast<int32_t>(i)));
    PdfRef<IPdfFileSpec> spec(files->GetFileSpecAt(static_cast<int32_t>(i)));
    PdfRef<IPdfEmbeddedFile> embedded(spec ? spec->GetEmbeddedFile() : nullptr);
    if (!embedded) {
      std::fprintf(HostMessages(), "vantrel: %s has no embedded data; skipped\n", key.c_str());
      // A skipped entry still belongs to `count`, so the summary can read "wrote 2 of 3
      // attachments".
      continue;
    }
    std::string name = spec ? Utf8(spec->GetUnicodeFileName()) : std::string();
    // The Unicode name comes first, then the plain file name, then the key in the attachment list.
    // Two attachments with the same name do not collide, since CreateFreshFile gives the second
    // one a number.
    if (name.empty()) name = Utf8(spec->GetFileName());
    if (name.empty()) name = key;
    PdfRef<IPdfStream> data(embedded->GetData());
    if (!data) return Fail(WithPdfError("the data of " + key + " cannot be read", library.getLastError()));
    std::string chosen;
    const int fd = CreateFreshFile(folder, PlainAttachmentName(name), &chosen);
    if (fd < 0) return Fail("cannot write into " + folder + ": " + std::strerror(errno));
    const bool ok = WriteStream(fd, data.Get());
    // close stands first so that the descriptor is released even after a failed write. Its own
    // result counts too, as some write errors are reported only on closing.
    if (close(fd) != 0 || !ok) return Fail("cannot write " + folder + "/" + chosen);
    if (!line.quiet) std::printf("%s -> %s/%s\n", key.c_str(), folder.c_str(), chosen.c_str());
    ++written;
  }
  if (!line.quiet) std::printf("wrote %u of %u attachments from %s\n", written, count, line.input.c_str());
  return 0;
}
