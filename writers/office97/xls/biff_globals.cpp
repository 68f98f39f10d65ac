/*
 * Splits the globals records into style records, held typed in the style table, and the rest, kept
 * in their order. On writing, WriteAfter puts the styles and the drawing group back behind fixed
 * anchor records. Without its anchor in the list, a group is not written by this code.
 */
#include "writers/office97/xls/biff_globals.h"

#include "writers/office97/xls/biff_font.h"
#include "writers/office97/xls/biff_format.h"
#include "writers/office97/xls/biff_palette.h"
#include "writers/office97/xls/biff_xf.h"
#include "writers/office97/xls/xls_style_table.h"

namespace xls97 {

namespace {

// Makes a record of the wanted class and fills it from the generic one's data.
template <class T>
std::shared_ptr<T> Typed(const CBiffRecord& generic) {
  auto typed = std::make_shared<T>();
  typed->ParseFrom(generic);
  return typed;
}

}  // namespace

CBiffGlobals::CBiffGlobals(std::shared_ptr<IBinaryStream> stream)
    : CBiffSubstream(std::move(stream)), styles(std::make_shared<CXlsStyleTable>()) {
  BiffRecordList kept;
  std::vector<std::shared_ptr<CBiffFormat>> formats;
  std::vector<std::shared_ptr<CBiffXf>> xfs;
  for (auto& record : records) {
    if (!record) continue;
    switch (record->GetType()) {
      case CBiffFont::kId:
        styles->fonts.push_back(Typed<CBiffFont>(*record));
        break;
      case CBiffFormat::kId:
        formats.push_back(Typed<CBiffFormat>(*record));
        break;
      case CBiffXf::kId:
        xfs.push_back(Typed<CBiffXf>(*record));
        break;
      default:
        // Other records keep their relative order, on which the anchors in WriteAfter depend; null
        // entries are dropped.
        kept.push_back(record);
    }
  }
  styles->formats = std::move(formats);
  styles->xfList->xfs = std::move(xfs);
  records = std::move(kept);
}

void CBiffGlobals::WriteAfter(const CBiffRecord& record, IBinaryStream* stream) {
  if (record.GetType() == kRecalcId && !drawingGroup.empty()) {
    // Goes out as it is, so the bytes must already hold complete records with their headers. This
    // comes before the styles check and does not need a style table.
    stream->Write(drawingGroup.data(), static_cast<int64_t>(drawingGroup.size()));
  }
  if (!styles) return;
  if (record.GetType() == kBookBool) {
    // XF records refer to fonts by position, so the order within each list must stay as loaded.
    for (const auto& font : styles->fonts) font->Write(stream);
    for (const auto& format : styles->formats) format->Write(stream);
    for (const auto& xf : styles->xfList->xfs) xf->Write(stream);
  } else if (record.GetType() == kTableStyles && styles->palette) {
    styles->palette->Write(stream);
  }
}

}  // namespace xls97
