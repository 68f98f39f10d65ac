/*
 * Runs the annots command, which lists the annotations of a document as text or JSON, adds one
 * annotation to a page, or answers an existing one with a reply or a review state. Annotations
 * parses the line, checks the output target, opens the input, checks the edit permission for the
 * two changing forms and then branches. Changes are made in the opened document and reach the disk
 * through SaveStaged at the end, so a failure before that writes no output. The host classes at
 * the top implement library interfaces, so that the library can read points, a colour and answers
 * from this program.
 */
#include "tools/vantrel/annots_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_point_list.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_comment_replies.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_markup.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// The quadrilateral of a rectangle, as text markups take it: upper left,
// upper right, lower left, lower right.
class RectQuad final : public HostObject<IPdfPointList> {
 public:
  explicit RectQuad(const PdfRect& rect)
      : points_{{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}} {}
  bool IsEmpty() override { return false; }
  // A head cursor starts before the first point and a tail cursor after the last one, so a caller
  // moves first and reads afterwards.
  IPdfPointListCursor* GetHead() override { return new Cursor(this, -1); }
  IPdfPointListCursor* GetTail() override { return new Cursor(this, 4); }
  int64_t GetCount() override { return 4; }

 private:
  class Cursor final : public HostObject<IPdfPointListCursor> {
   public:
    // The cursor holds a reference on its quadrilateral for as long as it exists, as it reads the
    // points from there.
    Cursor(RectQuad* quad, int at) : quad_(quad), at_(at) { quad_->AddRef(); }
    ~Cursor() { quad_->Release(); }
    // From -1 the calls reach 0, 1, 2 and 3 with true, then 4 with false. The first test keeps the
    // position at 4 on further calls, so one MovePrevious from there lands on point 3 again.
    bool MoveNext() override { return at_ < 4 && ++at_ < 4; }
    bool MovePrevious() override { return at_ > -1 && --at_ > -1; }
    // Before the first and after the last point a zero point is answered, so points_ is not read
    // out of range.
    PdfPoint GetCurrent() override { return at_ >= 0 && at_ < 4 ? quad_->points_[at_] : PdfPoint{}; }
    bool IsEqual(IPdfPointListCursor*) override { return false; }
    bool Assign(IPdfPointListCursor*) override { return false; }
    IPdfPointListCursor* Clone() override { return new Cursor(quad_, at_); }

   private:
    RectQuad* quad_;
    int at_;
  };

  PdfPoint points_[4];
};

// The colour text markups are given (an RGB colour read by its components).
class MarkupColor final : public HostObject<IPdfColor> {
 public:
  MarkupColor(float r, float g, float b) : components_{r, g, b} {}
  IPdfColorSpace* GetColorSpace() override { return nullptr; }
  IPdfColor* Clone() override { return new MarkupColor(components_[0], components_[1], components_[2]); }
  int32_t GetComponentCount() override { return 3; }
  // The caller's array must have room for three floats, the number GetComponentCount gives.
  bool GetComponents(float* components) override {
    if (!components) return false;
    for (int i = 0; i < 3; ++i) components[i] = components_[i];
    return true;
  }

 private:
  float components_[3];
};

// The property object of a text markup annotation, by its interface.
IPdfTextMarkupProperties* TextMarkupProperties(IPdfAnnotation* annotation) {
  // Each cast relies on GetKind naming the interface the object really has, so a new case must
  // pair the kind with its own interface. Other kinds give null, which AddAnnotation reports as a
  // failure.
  switch (annotation->GetKind()) {
    case kPdfAnnotHighlight: return static_cast<IPdfHighlightAnnotation*>(annotation)->GetTextMarkupProperties();
    case kPdfAnnotUnderline: return static_cast<IPdfUnderlineAnnotation*>(annotation)->GetTextMarkupProperties();
    case kPdfAnnotSquiggly: return static_cast<IPdfSquigglyAnnotation*>(annotation)->GetTextMarkupProperties();
    case kPdfAnnotStrikeOut: return static_cast<IPdfStrikeOutAnnotation*>(annotation)->GetTextMarkupProperties();
    default: return nullptr;
  }
}

// A host's collection of answers (replies or review states) for
// IPdfComment::SetReplies and SetReviewStates: the ones the comment has,
// then the new one. It holds a reference on each.
template <class Collection, class Cursor, class Element>
class HostAnswers final : public HostObject<Collection> {
 public:
  // Takes over the references in `items` without adding any; the destructor releases each once, so
  // the caller must not release them after handing them in.
  explicit HostAnswers(std::vector<Element*> items) : items_(std::move(items)) {}
  ~HostAnswers() {
    for (Element* item : items_) item->Release();
  }
  bool HasItems() override { return !items_.empty(); }
  Cursor* GetHead() override { return new Walk(this, -1); }
  Cursor* GetTail() override { return new Walk(this, static_cast<int64_t>(items_.size())); }

 private:
  class Walk final : public HostObject<Cursor> {
   public:
    // The reference keeps the collection alive while a cursor is still held, even when its maker
    // has released it already.
    Walk(HostAnswers* owner, int64_t at) : owner_(owner), at_(at) { owner_->AddRef(); }
    ~Walk() { owner_->Release(); }
    bool MoveNext() override {
      const int64_t end = static_cast<int64_t>(owner_->items_.size());
      // The position stays within -1 and the item count. With two items, MoveNext from the head
      // gives 0 and 1 with true, then 2 with false, and stays at 2.
      if (at_ < end) ++at_;
      return at_ < end;
    }
    bool MovePrevious() override {
      if (at_ > -1) --at_;
      return at_ > -1;
    }
    Element* GetCurrent() override {
      if (at_ < 0 || at_ >= static_cast<int64_t>(owner_->items_.size())) return nullptr;
      // The caller gets a reference of its own to release; without this, that release would use up
      // the one items_ holds.
      owner_->items_[at_]->AddRef();
      return owner_->items_[at_];
    }
    // Comparing and assigning are not supported: both answer false and leave the cursor where it
    // is.
    bool IsEqual(Cursor*) override { return false; }
    bool Assign(Cursor*) override { return false; }
    Cursor* Clone() override { return new Walk(owner_, at_); }

   private:
    HostAnswers* owner_;
    int64_t at_;
  };

  std::vector<Element*> items_;
};

// The elements a collection of the library gives, each a new reference.
template <class Collection, class Cursor, class Element>
std::vector<Element*> ElementsOf(Collection* collection) {
  std::vector<Element*> out;
  // A null collection gives a null cursor and so an empty vector.
  PdfRef<Cursor> cursor(collection ? collection->GetHead() : nullptr);
  // GetCurrent's reference goes into the vector unreleased, so whoever takes the vector has to
  // release the elements. Null elements are left out.
  while (cursor && cursor->MoveNext())
    if (Element* element = cursor->GetCurrent()) out.push_back(element);
  return out;
}

// The creation kinds by name, as the page's annotation list numbers them.
const char* const kKindNames[] = {"",          "Text",       "Link",         "FreeText",     "FreeTextCallout",
                                  "FreeTextTypewriter", "LineDimension", "LineArrow", "Square", "Circle",
                                  "PolygonDimension", "PolyLine", "PolygonCloud", "Highlight", "Underline",
                                  "Squiggly",  "StrikeOut",  "Stamp",        "Caret",        "CaretStrikeOut",
                                  "Ink",       "FileAttachment", "Watermark", "Redact"};
// Follows the table, so a name added at its end is found without another change. Entry 0 is a
// placeholder which the searches skip by starting at 1.
constexpr int kKindCount = static_cast<int>(sizeof kKindNames / sizeof kKindNames[0]);

// The names of the public annotation types (IPdfAnnotation::GetKind).
const char* const kTypeNames[] = {"Unknown", "Text", "Link", "FreeText", "FreeTextCallout", "FreeTextTypewriter",
                                  "LineDimension", "LineArrow", "Square", "Circle", "PolygonDimension", "PolyLine",
                                  "PolygonCloud", "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp", "Caret",
                                  "Ink", "Popup", "FileAttachment", "Widget", "Watermark", "Sound", "Movie", "Screen",
                                  "PrinterMark", "TrapNet", "3D", "Redact"};

// The Subtype of each public annotation type.
const char* const kSubtypeNames[] = {"", "Text", "Link", "FreeText", "FreeText", "FreeText", "Line", "Line", "Square",
                                     "Circle", "Polygon", "PolyLine", "Polygon", "Highlight", "Underline", "Squiggly",
                                     "StrikeOut", "Stamp", "Caret", "Ink", "Popup", "FileAttachment", "Widget",
                                     "Watermark", "Sound", "Movie", "Screen", "PrinterMark", "TrapNet", "3D", "Redact"};

// Most annotations listed on one page; the library's list is already
// bounded, this keeps a hostile file's output finite.
constexpr int kMaxPerPage = 100000;

// The parsed command line. An empty `add`, `rect`, `replyTo` or `state` means the option was not
// given, and page 0 means no page, as pages count from 1. Text and author have flags of their own
// because an empty value is allowed for them.
struct AnnotsLine {
  std::string input;
  std::string output;
  std::string password;
  bool json = false;
  std::string add;
  uint32_t page = 0;
  std::string rect;
  std::string text;
  std::string author;
  bool textGiven = false;
  bool authorGiven = false;
  std::string replyTo;  // --reply-to K: the K-th top-level annotation of --page
  std::string state;    // --state NAME: a review state instead of a reply
};

// The review states --state names, as PdfCommentReviewState numbers them.
const char* const kStateNames[] = {"None", "Accepted", "Rejected", "Cancelled", "Completed"};

// Takes over the caller's reference and releases it on return, so it suits a getter's fresh result
// and not a pointer still in use. Null gives an empty string.
std::string Wide(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? HostUtf8FromWide(owned->GetString(), owned->GetLength()) : std::string();
}

std::string Number(float value) {
  char text[32];
  // Two decimals for both output forms: 12.346 prints as 12.35.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

bool ParseAnnotsLine(int argc, char** argv, AnnotsLine* line, std::string* error) {
  std::vector<std::string> positional;
  std::string page;
  // Starts behind the program and command names.
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    // Points to the field that the next argument fills; it stays null for an argument that is not
    // an option.
    std::string* value = nullptr;
    if (argument == "--json") {
      line->json = true;
      continue;
    }
    // The --text and --author branches also set their flags, so an empty value still counts as
    // given. A lone "-" is too short for the unknown-option test and is taken as a positional
    // argument.
    if (argument == "--password") value = &line->password;
    else if (argument == "--add") value = &line->add;
    else if (argument == "--page") value = &page;
    else if (argument == "--rect") value = &line->rect;
    else if (argument == "--text") value = &line->text, line->textGiven = true;
    else if (argument == "--author") value = &line->author, line->authorGiven = true;
    else if (argument == "--reply-to") value = &line->replyTo;
    else if (argument == "--state") value = &line->state;
    else if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown annots option \"" + argument + "\"";
      return false;
    }
    if (value) {
      // The argument after an option is taken as its value whatever it looks like: `--text --json`
      // sets the text to "--json". Only the end of the line leaves an option without a value.
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      *value = argv[++i];
      continue;
    }
    positional.push_back(argument);
  }
  const bool replying = !line->replyTo.empty();
  if (replying && !line->add.empty()) {
    *error = "--add and --reply-to are two commands; give one of them";
    return false;
  }
  if (!line->state.empty() && !replying) {
    *error = "--state is for annots --reply-to";
    return false;
  }
  // PlaceOutput can change the list, so it has to run before the entries are counted and read.
  PlaceOutput(&positional);
  const bool adding = !line->add.empty() || replying;
  const std::string command = replying ? "annots --reply-to" : "annots --add";
  if (positional.size() != (adding ? 2u : 1u)) {
    *error = adding ? command + " needs INPUT and OUTPUT"
                    : "annots needs INPUT (and OUTPUT only with --add or --reply-to)";
    return false;
  }
  line->input = positional[0];
  if (adding) line->output = positional[1];
  // Looks at the string `page`, since line->page is not filled in until the end of this function.
  if (!adding && (!page.empty() || !line->rect.empty() || line->textGiven || line->authorGiven)) {
    *error = "--page, --rect, --text and --author are for annots --add";
    return false;
  }
  if (adding && line->json) {
    *error = "--json lists annotations; it does not go with " + command;
    return false;
  }
  if (replying && (page.empty() || !line->rect.empty())) {
    *error = "annots --reply-to K needs --page N (and no --rect)";
    return false;
  }
  if (!replying && adding && (page.empty() || line->rect.empty())) {
    *error = "annots --add needs --page N and --rect X0,Y0,X1,Y1";
    return false;
  }
  if (!page.empty()) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(page.c_str(), &end, 10);
    // strtoul accepts a minus sign and wraps the number round, so the sign is tested separately.
    // The test of `end` refuses "3x" and "abc", and the upper limit also catches the value strtoul
    // gives on overflow. What passes fits an int32_t, the type of the page count.
    if (page[0] == '-' || *end != '\0' || number == 0 || number > 0x7FFFFFFF) {
      *error = "bad page number \"" + page + "\" (1 or more)";
      return false;
    }
    line->page = static_cast<uint32_t>(number);
  }
  return true;
}

// Lists the top-level annotations of one page; false with the reason.
bool ListPage(IPdfPage* page, uint32_t number, bool json, bool* first, std::string* error) {
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  if (!list) {
    *error = "the annotations of page " + std::to_string(number) + " cannot be read";
    return false;
  }
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  int listed = 0;
  // The cursor starts before the first entry, so it moves before each read. Entries skipped below
  // count towards the limit too.
  while (at && at->MoveNext() && listed++ < kMaxPerPage) {
    PdfRef<IPdfComment> comment(at->GetComment());
    PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
    // A skipped entry still has its place in the list. ReplyToAnnotation counts entries, so if the
    // second one is skipped here, the second line printed belongs to --reply-to 3.
    if (!annotation) continue;
    const int32_t type = annotation->GetKind();
    // 30 is the last index of both name tables. A kind outside them is still listed, as "Unknown"
    // with an empty subtype, and the tables are not read past their end.
    const bool known = type >= 0 && type <= 30;
    const std::string kind = known ? kTypeNames[type] : "Unknown";
    const std::string subtype = known ? kSubtypeNames[type] : "";
    PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
    // An annotation without properties is listed with a zero rectangle and not dropped.
    const PdfRect rect = properties ? properties->GetRect() : PdfRect{};
    PdfRef<IPdfMarkup> markup(annotation->GetMarkup());
    // Without a markup interface the author stays empty and the reply count 0.
    const std::string author = markup ? Wide(markup->GetTitle()) : std::string();
    int64_t replies = 0;
    if (markup) {
      PdfRef<IPdfAnnotationEnumerator> found(markup->GetReplies());
      if (found) replies = found->GetCount();
    }
    const std::string contents = Wide(annotation->GetContents());
    if (json) {
      // The comma comes before an entry, not after it, and `first` is shared by all pages, so
      // entries on different pages are separated as well. The rectangle is written left, bottom,
      // right, top, the order --rect takes.
      std::printf("%s\n  {\"page\": %u, \"kind\": %s, \"subtype\": %s, \"rect\": [%s, %s, %s, %s], \"author\": %s, "
                  "\"contents\": %s, \"replies\": %lld}",
                  *first ? "" : ",", number, HostJsonString(kind).c_str(), HostJsonString(subtype).c_str(),
                  Number(rect.left).c_str(), Number(rect.bottom).c_str(), Number(rect.right).c_str(),
                  Number(rect.top).c_str(), HostJsonString(author).c_str(), HostJsonString(contents).c_str(),
                  static_cast<long long>(replies));
      *first = false;
    } else {
      // The strings built inside the call live until the whole statement ends, so their c_str()
      // pointers hold while printf reads them. Moving them out into pointer variables would leave
      // those dangling.
      std::printf("page %u: %s (%s) [%s %s %s %s]%s%s%s\n", number, kind.c_str(), subtype.c_str(),
                  Number(rect.left).c_str(), Number(rect.bottom).c_str(), Number(rect.right).c_str(),
                  Number(rect.top).c_str(), author.empty() ? "" : (" by " + author).c_str(),
                  contents.empty() ? "" : (": " + contents).c_str(),
                  replies ? (" (" + std::to_string(replies) + (replies == 1 ? " reply)" : " replies)")).c_str() : "");
    }
  }
  return true;
}

bool ParseRect(const std::string& text, PdfRect* rect) {
  double read[4];
  // On a malformed list `rect` stays untouched. Otherwise the two corners may come in either
  // order: "300,700,100,650" gives x from 100 to 300 and y from 650 to 700.
  if (!HostParseNumberList(text, 4, read)) return false;
  float values[4];
  for (int i = 0; i < 4; ++i) values[i] = static_cast<float>(read[i]);
  *rect = PdfRect{std::fmin(values[0], values[2]), std::fmax(values[0], values[2]), std::fmin(values[1], values[3]),
                  std::fmax(values[1], values[3])};
  return true;
}

// The page --page names and its annotation list (what cannot be `done`
// with them is said when the library gives none); 0, else the exit status.
int OpenPageAnnotations(const HostLibrary& library, const AnnotsLine& line, OpenedInput& opened, const char* done,
                        PdfRef<IPdfPage>* page, PdfRef<IPdfPageAnnotations>* list) {
  const int32_t count = opened.pages->GetCount();
  // Only the upper end needs a test, as ParseAnnotsLine refuses page 0. GetPage counts from 0, so
  // --page 3 asks for index 2.
  if (line.page > static_cast<uint32_t>(count))
    return Usage("--page " + std::to_string(line.page) + " asks for a page past the end: " + line.input + " has " +
                 std::to_string(count) + (count == 1 ? " page" : " pages"));
  *page = PdfRef<IPdfPage>(opened.pages->GetPage(static_cast<int64_t>(line.page) - 1));
  *list = PdfRef<IPdfPageAnnotations>(*page ? (*page)->GetAnnotationList() : nullptr);
  // A page that cannot be had and a page without a list end up here alike, as the list is null in
  // both cases.
  if (!*list)
    return Fail(WithPdfError("the annotations of page " + std::to_string(line.page) + " cannot be " + done,
                             library.getLastError()));
  return 0;
}

int AddAnnotation(const HostLibrary& library, const AnnotsLine& line, OpenedInput& opened) {
  int kind = 0;
  // The match is exact, including case, and its index is the number CreateAnnotation takes:
  // "Highlight" gives 13. Kind 0 is left to mean that no name matched.
  for (int i = 1; i < kKindCount; ++i)
    if (line.add == kKindNames[i]) kind = i;
  if (!kind) {
    std::string names;
    for (int i = 1; i < kKindCount; ++i) names += std::string(i > 1 ? ", " : "") + kKindNames[i];
    return Usage("unknown annotation kind \"" + line.add + "\"; use one of: " + names);
  }
  PdfRect rect;
  // Checked before a page is opened, so a bad rectangle is reported before the document is
  // changed.
  if (!ParseRect(line.rect, &rect)) return Usage("bad --rect \"" + line.rect + "\" (X0,Y0,X1,Y1 in points)");
  PdfRef<IPdfPage> page;
  PdfRef<IPdfPageAnnotations> list;
  if (int status = OpenPageAnnotations(library, line, opened, "changed", &page, &list)) return status;
  PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kind));
  PdfRef<IPdfComment> comment(at ? at->GetComment() : nullptr);
  PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
  if (!annotation) return Fail(WithPdfError("the library made no " + line.add + " annotation", library.getLastError()));
  // These pointers are borrowed: `annotation` and `strikeOut` hold the references and have to
  // outlive the loop below.
  std::vector<IPdfAnnotation*> targets = {annotation.Get()};
  PdfRef<IPdfAnnotation> strikeOut;
  // 19 is "CaretStrikeOut" in kKindNames, the creation kind that makes two annotations, a caret
  // and a strikeout reached through the comment. The cast holds for this kind alone. GetKind
  // numbers differently, with 19 as Ink in kTypeNames, so the two must not be mixed.
  if (kind == 19) {
    strikeOut = PdfRef<IPdfAnnotation>(static_cast<IPdfCaretStrikeOutComment*>(comment.Get())->GetStrikeOut());
    if (strikeOut) targets.push_back(strikeOut.Get());
  }
  // Both halves of a caret with strikeout get the same rectangle, text and author.
  for (IPdfAnnotation* target : targets) {
    PdfRef<IPdfAnnotationProperties> properties(target->GetProperties());
    if (!properties || !properties->SetRect(&rect))
      return Fail(WithPdfError("the " + line.add + " annotation took no rectangle", library.getLastError()));
    if (line.textGiven) {
      HostWideString text(line.text);
      target->SetContents(&text);
    }
    // A text markup marks its Rect: one quadrilateral, yellow for a
    // highlight and red for the line kinds.
    const int32_t type = target->GetKind();
    // Relies on the four text markup kinds having consecutive numbers, 13 to 16 in kTypeNames. The
    // test uses the target's own type, so of a CaretStrikeOut pair the strikeout gets a
    // quadrilateral and the caret does not.
    if (type >= kPdfAnnotHighlight && type <= kPdfAnnotStrikeOut) {
      PdfRef<IPdfTextMarkupProperties> markupProperties(TextMarkupProperties(target));
      RectQuad quad(rect);
      // Only the green part differs: (1, 1, 0) for a highlight, (1, 0, 0) for the others.
      MarkupColor color(1.0f, type == kPdfAnnotHighlight ? 1.0f : 0.0f, 0.0f);
      if (!markupProperties || !markupProperties->SetQuadPoints(&quad) || !markupProperties->SetColor(&color))
        return Fail(WithPdfError("the " + line.add + " annotation took no quadrilateral", library.getLastError()));
    }
    PdfRef<IPdfMarkup> markup(target->GetMarkup());
    // Without --author the title stays as the library made it, while an empty --author sets an
    // empty title.
    if (markup && line.authorGiven) {
      HostWideString author(line.author);
      markup->SetTitle(&author);
    }
  }
  std::string error;
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("added a %s annotation on page %u; wrote %s\n", line.add.c_str(), line.page, line.output.c_str());
  return 0;
}

// Answers the K-th top-level annotation of a page with a reply (its text
// and author) or a review state, made by the document's comment factory,
// keeping the answers it has; then saves.
int ReplyToAnnotation(const HostLibrary& library, const AnnotsLine& line, OpenedInput& opened) {
  char* end = nullptr;
  // Read under the same rules as the page number: digits only, from 1 to 0x7FFFFFFF.
  const unsigned long position = std::strtoul(line.replyTo.c_str(), &end, 10);
  if (line.replyTo[0] == '-' || *end != '\0' || position == 0 || position > 0x7FFFFFFF)
    return Usage("bad --reply-to \"" + line.replyTo + "\" (the annotation's place on the page, 1 or more)");
  // -1 stands for a reply. 0 is a real state, "None", so the tests below ask for 0 or more and not
  // for a nonzero value.
  int32_t state = -1;
  if (!line.state.empty()) {
    // The bound is the length of kStateNames, and the index found is the number given to
    // NewReviewState: "Completed" gives 4.
    for (int i = 0; i < 5; ++i)
      if (line.state == kStateNames[i]) state = i;
    if (state < 0) return Usage("unknown --state \"" + line.state + "\"; use one of: None, Accepted, Rejected, Cancelled, Completed");
  }
  PdfRef<IPdfPage> page;
  PdfRef<IPdfPageAnnotations> list;
  if (int status = OpenPageAnnotations(library, line, opened, "read", &page, &list)) return status;
  PdfRef<IPdfAnnotationEntry> at(list->GetHead());
  // Counts the successful moves. The loop compares the count before it moves, so the cursor stops
  // on the wanted entry and not one past it.
  unsigned long walked = 0;
  while (at && walked < position && at->MoveNext()) ++walked;
  // Asking for annotation 3 on a page with 2 ends with `walked` at 2, the number the message
  // gives. A null cursor leaves it at 0 and stops here too, so `at` can be used below.
  if (walked < position)
    return Fail("page " + std::to_string(line.page) + " has " + std::to_string(walked) + " annotation" +
                (walked == 1 ? "" : "s") + "; there is no annotation " + line.replyTo + " to answer");
  PdfRef<IPdfComment> comment(at->GetComment());
  PdfRef<IPdfObjectFactory> objects(opened.document->GetObjectFactory());
  PdfRef<IPdfUnknown> made(objects ? objects->CreateAnnotationCreator() : nullptr);
  // Borrows the reference held by `made`, so it is not released separately.
  auto* factory = static_cast<IPdfCommentFactory*>(made.Get());
  if (!comment || !factory)
    return Fail(WithPdfError("the library made no comment factory", library.getLastError()));
  int32_t result = 0;
  if (state >= 0) {
    PdfRef<IPdfReviewStates> present(comment->GetReviewStates());
    // Null means the annotation takes no states at all, while an empty collection is fine. Testing
    // this before a state is made leaves nothing to release on return.
    if (!present) return Fail("annotation " + line.replyTo + " of page " + std::to_string(line.page) + " takes no review states");
    IPdfReviewState* added = factory->NewReviewState(state);
    if (!added) return Fail(WithPdfError("the library made no review state", library.getLastError()));
    if (line.authorGiven) {
      HostWideString author(line.author);
      added->SetTitle(&author);
    }
    auto items = ElementsOf<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState>(present.Get());
    // The reference to the new state moves into the vector and then into HostAnswers, which
    // releases it with the others; releasing `added` here as well would be one release too many.
    items.push_back(added);
    auto* answers = new HostAnswers<IPdfReviewStates, IPdfReviewStateCursor, IPdfReviewState>(std::move(items));
    result = comment->SetReviewStates(answers);
    // Gives up this function's reference; a cursor that is still held keeps the collection alive
    // through its own.
    answers->Release();
  } else {
    PdfRef<IPdfCommentReplies> present(comment->GetReplies());
    if (!present) return Fail("annotation " + line.replyTo + " of page " + std::to_string(line.page) + " takes no replies");
    IPdfCommentReply* added = factory->NewReply();
    if (!added) return Fail(WithPdfError("the library made no reply", library.getLastError()));
    // Without --text the reply is given empty contents.
    HostWideString text(line.text);
    added->SetContents(&text);
    if (line.authorGiven) {
      HostWideString author(line.author);
      added->SetTitle(&author);
    }
    // The present replies go in first and the new one last, with ownership passing on as for the
    // review states above.
    auto items = ElementsOf<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply>(present.Get());
    items.push_back(added);
    auto* answers = new HostAnswers<IPdfCommentReplies, IPdfCommentReplyCursor, IPdfCommentReply>(std::move(items));
    result = comment->SetReplies(answers);
    answers->Release();
  }
  // Both branches leave their status here, 0 for success. Returning now skips the save, so no
  // output is written for a refused answer.
  if (result != 0) return Fail(WithPdfError("the answer could not be added", library.getLastError()));
  std::string error;
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("added a %s to annotation %s on page %u; wrote %s\n", state >= 0 ? "review state" : "reply",
              line.replyTo.c_str(), line.page, line.output.c_str());
  return 0;
}

}  // namespace

int Annotations(const HostLibrary& library, int argc, char** argv) {
  AnnotsLine line;
  std::string error;
  if (!ParseAnnotsLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (!line.add.empty() || !line.replyTo.empty()) {
    // Comes before the input is opened, so an unusable output is reported without reading the
    // document.
    if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, false, "pdf", &error))
      return status;
  }
  if (int status = OpenInput(library, "annots", line.input, line.password, &opened)) return status;
  if (!line.add.empty() || !line.replyTo.empty()) {
    // Applies to adding and replying; listing goes on without this check.
    if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kAnnotate, "adding annotations")) return status;
  }
  if (!line.add.empty()) return AddAnnotation(library, line, opened);
  if (!line.replyTo.empty()) return ReplyToAnnotation(library, line, opened);
  const int32_t count = opened.pages->GetCount();
  bool first = true;
  if (line.json) std::printf("[");
  for (int32_t index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    // A page that cannot be read ends the listing with a failure instead of being passed over.
    if (!page)
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " of " + line.input + " cannot be read",
                               library.getLastError()));
    if (!ListPage(page.Get(), static_cast<uint32_t>(index + 1), line.json, &first, &error))
      return Fail(WithPdfError(error, library.getLastError()));
  }
  // With no entries the output is "[]"; otherwise the closing bracket goes on a line of its own.
  if (line.json) std::printf("%s]\n", first ? "" : "\n");
  return 0;
}
