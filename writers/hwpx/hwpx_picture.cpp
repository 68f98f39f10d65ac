/*
 * Collects a picture's size, number and stacking order, then writes everything at once when the
 * image arrives. SetBounds, SetName and SetZOrder must therefore be called before SetImage, and
 * without a valid number SetImage does nothing.
 */
#include "writers/hwpx/hwpx_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "api/binary_stream.h"
#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_text_span.h"

namespace hwpx {

void CHwpxPicture::SetBounds(const LayoutRect& bounds) {
  // Widening before the subtraction keeps extreme coordinates from overflowing. Edges may come in
  // either order: 300 and 100 give 200, stored as 1000.
  int64_t width = std::llabs(static_cast<int64_t>(bounds.x2) - bounds.x1);
  int64_t height = std::llabs(static_cast<int64_t>(bounds.y2) - bounds.y1);
  width_ = ClampToInt32(width * 5);
  height_ = ClampToInt32(height * 5);
  // Compared before clamping, so two different huge sides that clamp to the same value do not
  // count as square.
  square_ = width == height;
}

void CHwpxPicture::SetName(const std::wstring& name) {
  number_.clear();
  if (name.empty() || name.size() > 18) return;
  for (wchar_t ch : name) {
    if (ch < L'0' || ch > L'9') {
      // One character that is not a digit rejects the whole name: "12a" leaves no number, not 12.
      number_.clear();
      return;
    }
    number_ += static_cast<char>(ch);
  }
}

bool CHwpxPicture::CopyImage(IBinaryStream& stream, const std::string& path) {
  if (!stream.IsOpen() || stream.Seek(0, 0) < 0) return false;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::vector<char> buffer(65536);
  int64_t total = 0;
  bool ok = true;
  while (ok) {
    int64_t n = stream.Read(buffer.data(), static_cast<int64_t>(buffer.size()));
    if (n <= 0) break;
    ok = write(fd, buffer.data(), static_cast<size_t>(n)) == static_cast<ssize_t>(n);
    total += n;
  }
  // The close comes first so that it runs whatever happened before; a total of 0 makes an empty
  // stream a failure.
  ok = close(fd) == 0 && ok && total > 0;
  // A partial file left here would be zipped with the rest of the working folder.
  if (!ok) unlink(path.c_str());
  return ok;
}

void CHwpxPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) {
  if (!stream || number_.empty() || !target_ || !target_->GetPackage()) return;
  CHwpxPackage& package = *target_->GetPackage();
  std::string folder;
  const std::wstring& root = package.GetWorkingFolder();
  WideToUtf8(root.data(), root.size(), &folder);
  if (folder.empty()) return;
  folder += "/BinData";
  // Init does not make BinData, so it is created when a picture needs it.
  if (!CreateDirectories(folder)) return;
  const std::string file = "image" + number_ + ".jpg";
  // The copy comes before the manifest item and the paragraph, so a failed image leaves neither
  // behind.
  if (!CopyImage(*stream, folder + "/" + file)) return;
  package.GetContentPart()->AddItem("image" + number_, "BinData/" + file, "image/jpg", true);
  owpml::CP paragraph = package.GetSectionPart()->AddParagraph();
  owpml::CRun run = paragraph.AddRun();
  ApplyFirstRunRule(package, paragraph, run);
  owpml::PicValues values;
  values.width = width_;
  values.height = height_;
  values.square = square_;
  values.pixelWidth = width;
  values.pixelHeight = height;
  values.number = number_;
  values.zOrder = zOrder_;
  run.AddPic().Write(values);
}

}  // namespace hwpx
