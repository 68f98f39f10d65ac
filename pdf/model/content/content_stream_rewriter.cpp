/*
 * Turns the parsed objects of a page or form back into content text and swaps it in when that
 * pays. Each object becomes a record, GroupChildren nests the records under marks, clips and text
 * blocks without changing their drawing order, and the root group writes the tree into content_.
 * One CRewriteContext lives for a single Rewrite and carries the state stack, form set, depth and
 * form matrix to the records. Everything is written before anything is decided, because the size
 * comparison and the created resources depend on the finished text.
 */
#include "pdf/model/content/content_stream_rewriter.h"

#include <vector>

#include "pdf/model/content/clip_group.h"
#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/form_record.h"
#include "pdf/model/content/image_record.h"
#include "pdf/model/content/inline_image_record.h"
#include "pdf/model/content/marked_content_group.h"
#include "pdf/model/content/path_record.h"
#include "pdf/model/content/shading_record.h"
#include "pdf/model/content/text_block_group.h"
#include "pdf/model/content/text_record.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

using RecordList = std::vector<std::unique_ptr<CRewriteRecord>>;

std::unique_ptr<CRewriteRecord> MakeRecord(CRewriteContext* context, CPdfiumPageObject* object) {
  switch (object->GetKind()) {
    case PdfiumPageObjectKind::kText:
      return std::make_unique<CTextRecord>(context, object);
    case PdfiumPageObjectKind::kPath:
      return std::make_unique<CPathRecord>(context, object);
    case PdfiumPageObjectKind::kImage:
      // An image object that has no image goes to CImageRecord, just like one whose image is not
      // inline.
      if (object->AsImage()->GetImage() && object->AsImage()->GetImage()->IsInline()) {
        return std::make_unique<CInlineImageRecord>(context, object);
      }
      return std::make_unique<CImageRecord>(context, object);
    case PdfiumPageObjectKind::kShading:
      return std::make_unique<CShadingRecord>(context, object);
    case PdfiumPageObjectKind::kForm:
      return std::make_unique<CFormRecord>(context, object);
  }
  return nullptr;
}

// A clip with neither paths nor texts counts as no clip and opens no group.
bool HasClip(const CPdfiumClipPath* clip) {
  return clip && clip->HasRef() && (clip->GetPathCount() > 0 || clip->GetTextCount() > 0);
}

// Puts records into text-block groups within `target` while they come in a
// row; `text` is the open block (null: none).
void AppendGathering(CRewriteGroup* target, std::unique_ptr<CRewriteRecord> record, CTextBlockGroup** text,
                     CRewriteContext* context) {
  // Another kind of record closes the open block, which keeps the drawing order: text, path, text
  // gives two blocks with the path between them.
  if (record->GetKind() != RewriteRecordKind::kText) {
    *text = nullptr;
    target->AddChild(std::move(record));
    return;
  }
  if (!*text) {
    auto block = std::make_unique<CTextBlockGroup>(context);
    *text = block.get();
    target->AddChild(std::move(block));
  }
  (*text)->AddChild(std::move(record));
}

// Groups the children of `group` at mark level `level`: by marked content,
// then by clip, gathering text into blocks.
void GroupChildren(CRewriteGroup* group, size_t level, CRewriteContext* context) {
  RecordList children = std::move(group->Children());
  group->Children().clear();
  // Marks.
  RecordList marked;
  CMarkedContentGroup* current = nullptr;
  for (auto& child : children) {
    CPdfiumPageObject* object = child->GetObject();
    // A child with too few marks stays directly in the group and ends the current run, so marks A,
    // none, A give two groups rather than one that would reorder the drawing. The test also keeps
    // the index for GetItem in range.
    if (!object || object->contentMarks.CountItems() <= level) {
      current = nullptr;
      marked.push_back(std::move(child));
      continue;
    }
    const CPdfiumContentMarkItem& item = object->contentMarks.GetItem(level);
    if (!current || !current->GetItem().IsSame(item)) {
      auto made = std::make_unique<CMarkedContentGroup>(context, item);
      current = made.get();
      marked.push_back(std::move(made));
    }
    current->AddChild(std::move(child));
  }
  // Deeper marks, and clips and text inside each marked group.
  for (auto& child : marked) {
    // Recursing before the clip pass means a marked group is complete inside when it is placed
    // below as one child.
    if (child->GetKind() == RewriteRecordKind::kMarkedContent) {
      GroupChildren(static_cast<CRewriteGroup*>(child.get()), level + 1, context);
    }
  }
  // Clips and text blocks.
  CClipGroup* clipGroup = nullptr;
  CTextBlockGroup* text = nullptr;
  for (auto& child : marked) {
    const CPdfiumClipPath* clip = child->GetClip();
    // Leaving a clip also drops the open text block, since that block sits inside the clip group
    // and later unclipped text would land in it. Without an open clip group the block carries on.
    if (!HasClip(clip)) {
      if (clipGroup) text = nullptr;
      clipGroup = nullptr;
      AppendGathering(group, std::move(child), &text, context);
      continue;
    }
    // Only the open group is compared, so clips A, B, A make three groups. The text block is reset
    // because it belongs to the previous parent.
    if (!clipGroup || !(*clipGroup->GetClip() == *clip)) {
      auto made = std::make_unique<CClipGroup>(context, clip);
      clipGroup = made.get();
      group->AddChild(std::move(made));
      text = nullptr;
    }
    AppendGathering(clipGroup, std::move(child), &text, context);
  }
}

// The stored size of a stream; 0 for none.
int64_t StoredSize(const CPdfiumStream* stream) { return stream ? stream->GetRawSize() : 0; }

}  // namespace

int64_t GetStoredContentSize(const CPdfiumDictionary* pageDict) {
  const CPdfiumObject* contents = pageDict ? pageDict->GetDirectObjectFor("Contents") : nullptr;
  if (!contents) return 0;
  if (contents->IsStream()) return StoredSize(contents->AsStream());
  int64_t size = 0;
  if (const CPdfiumArray* array = contents->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) size += StoredSize(array->GetStreamAt(i));
  }
  return size;
}

bool CContentStreamRewriter::WriteContent(CRewriteContext* context, std::string* out) {
  CRewriteGroup root(context);
  for (auto pos = holder_->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (std::unique_ptr<CRewriteRecord> record = MakeRecord(context, object)) root.AddChild(std::move(record));
  }
  GroupChildren(&root, 0, context);
  if (isForm_) {
    // Drawing a form applies its Matrix, so the inverse is written first to cancel it: a Matrix
    // scaling by 2 is answered by a scaling of 0.5.
    const CPdfiumMatrix inverse = context->formMatrix.GetInverse();
    if (MatricesDiffer(inverse, CPdfiumMatrix())) {
      WriteMatrix(out, inverse);
      *out += " cm\n";
    }
  }
  return root.Write(out);
}

bool CContentStreamRewriter::Rewrite() {
  // Cleared first, so that Stored and GetContent describe this run even when it returns early.
  stored_ = false;
  content_.clear();
  CPdfiumDocument* document = holder_ ? holder_->GetDocument() : nullptr;
  if (!document || depth_ > content_limits::kMaxFormRewriteDepth) return false;
  content_.reserve(content_limits::kRewriterInitialBuffer);
  CRewriteContext context(holder_, isForm_, stateStack_.get());
  context.recurseForms = recurseForms_;
  context.formSet = formSet_;
  context.depth = depth_;
  if (isForm_) {
    CPdfiumStream* stream = holder_->GetStream();
    context.formMatrix = stream ? stream->GetDict()->GetMatrixFor("Matrix") : CPdfiumMatrix();
  }
  // A failure here leaves the old content in place, as the holder's stream has not been touched
  // yet.
  if (!WriteContent(&context, &content_)) return false;

  // The content it replaces.
  int64_t existing = 0;
  bool newStream = false;
  CPdfiumStream* target = nullptr;
  CPdfiumDictionary* dict = holder_->GetDict();
  if (isForm_) {
    target = holder_->GetStream();
    if (!target) return false;
    existing = StoredSize(target);
  } else if (dict) {
    CPdfiumObject* contents = dict->GetDirectObjectFor("Contents");
    existing = GetStoredContentSize(dict);
    if (contents && contents->IsStream()) {
      target = contents->AsStream();
    } else {
      // An array of streams, or no Contents at all, is replaced by one new stream.
      newStream = true;
    }
  }
  std::vector<uint8_t> compressed;
  // The compressed bytes serve only for the comparison. With 900 stored bytes, a compressed size
  // of 901 keeps the old content and 900 replaces it. If encoding fails there is no size to
  // compare and the new content is stored.
  if (PdfiumFlateEncode(reinterpret_cast<const uint8_t*>(content_.data()), content_.size(), &compressed) &&
      existing < static_cast<int64_t>(compressed.size())) {
    return true;
  }
  if (!isForm_ && !dict) return true;
  if (newStream) {
    dict->RemoveFor("Contents");
    target = document->NewIndirect<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
    if (!target) return false;
    dict->SetFor("Contents", target, document);
  }
  target->SetData(reinterpret_cast<const uint8_t*>(content_.data()), content_.size(), false);
  // Attached only together with the new content, whose operators use the names in it; the
  // dictionary and the holder must both point to it.
  if (CPdfiumDictionary* created = context.GetCreatedResources()) {
    if (dict) dict->SetFor("Resources", created, document);
    holder_->SetResources(created);
  }
  stored_ = true;
  return true;
}
