/*
 * Turns one picture record into the RTF text of a shape, with the JPEG inlined as hexadecimal.
 * Build works out scale, goal size and box in twips, then runs the base class's start, the
 * properties, the content and the end, each appending to the shared text. In front of the text the
 * data sits in the shape's text, while behind it the data is the value of a property and there is
 * no content step. Both ways go through AppendPictureData, which records a failure for
 * WriteFailed.
 */
#include "writers/web/rtf/rtf_picture_shape.h"

#include <algorithm>
#include <string>
#include <vector>

#include "layout/model/image_memory_stream.h"
#include "layout/model/page_element.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_run_format.h"
#include "writers/web/rtf/rtf_units.h"

void CRtfPictureShape::WriteProperties(const CRtfElement& element) {
  if (behind_) {
    AddIntProperty("shapeType", 75);
    AddIntProperty("fBehindDocument", 1);
    AddIntProperty("fLine", 0);
    // No scale is written here, so the goal size is the box itself, after Build has cut it to the
    // page.
    text_ += "\n{\\sp{\\sn pib}{\\sv {\\pict\\picwgoal" + RtfIntToString(right_ - left_) + "\\pichgoal" +
             RtfIntToString(bottom_ - top_) + "\\jpegblip\n";
    AppendPictureData(static_cast<const CRtfPictureElement&>(element));
    text_ += "}}}";
    return;
  }
  AddIntProperty("shapeType", 1);
  AddIntProperty("lTxid", random_.Next() % 65535);
  AddPlainBoxProperties();
  AddIntProperty("fBehindDocument", 1);
}

// Appends nothing on failure, yet the callers still close their groups, so the RTF stays balanced
// around an empty picture.
void CRtfPictureShape::AppendPictureData(const CRtfPictureElement& picture) {
  if (!picture.source) return;
  // The encoded bytes are kept in memory, to be written out as hex here.
  CImageMemoryStream stream;
  const bool encoded = picture.source->WriteImage(&stream, PageImageType::kJpeg);
  // Bytes the stream could not keep are a lost picture; an element that
  // encodes nothing has none.
  if (stream.Failed()) writeFailed_ = true;
  if (!encoded || writeFailed_) return;
  const std::vector<uint8_t> bytes = stream.TakeBytes();
  // Room for the shape's end as well.
  text_.reserve(text_.size() + 2 * bytes.size() + 256);
  AppendRtfHexBytes(bytes.data(), bytes.size(), &text_);
}

void CRtfPictureShape::WriteContent(const CRtfElement& element) {
  const auto& picture = static_cast<const CRtfPictureElement&>(element);
  const std::string target = EscapeRtfFieldArgument(picture.linkTarget);
  // The line must be as tall as the displayed picture plus 5 twips: a goal of 2000 at 50 percent
  // gives \sl1005.
  text_ += "\n{\\shptxt\\pard\\plain \\ql\\li0\\ri0\\widctlpar\\sl" +
           RtfIntToString(heightGoal_ * scaleY_ / 100 + 5) +
           "\\slmult0\\pvpara\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\n";
  // Decides the closing braces at the end too, so it must match the two branches below, which each
  // leave three groups open.
  const bool field = picture.linkKind == kRtfLinkFile || picture.linkKind == kRtfLinkMail;
  if (picture.linkKind == kRtfLinkFile) {
    text_ += "{\\field{\\*\\fldinst {HYPERLINK \"" + target + "\"}}{\\fldrslt {";
  } else if (picture.linkKind == kRtfLinkMail) {
    text_ += "{\\field{\\*\\fldinst {HYPERLINK \"mailto:" + target + "\" \\\\o \"mailto:" + target +
             "\"}}{\\fldrslt {";
  }
  text_ += "{{\\*\\shppict{\\pict{\\*\\picprop";
  AddIntProperty("shapeType", 75);
  AddIntProperty("fFlipH", 0);
  AddIntProperty("fFlipV", 0);
  AddIntProperty("pibFlags", 2);
  AddIntProperty("fLine", 0);
  // A kRtfLinkUri picture gets no field and carries its link in this property alone; page links
  // get neither.
  if (picture.linkKind == kRtfLinkUri || field) {
    std::string escaped;
    EscapeRtfText(picture.linkTarget, &escaped);
    AddStringProperty("pihlShape", "{\\*\\hl{\\hlfr " + escaped + "}{\\hlsrc " + escaped + "}}");
  }
  text_ += "}\n";
  text_ += "\\picscalex" + RtfIntToString(scaleX_) + "\\picscaley" + RtfIntToString(scaleY_) +
           "\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal" + RtfIntToString(widthGoal_) + "\\pichgoal" +
           RtfIntToString(heightGoal_) + "\\jpegblip\n";
  AppendPictureData(picture);
  // Closes the picture, its \shppict, the group around it and one more: the shape text, or the
  // field's innermost group, when the line below closes the rest.
  text_ += "}{\\par}\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\par}}}}";
  if (field) text_ += "}}}";
}

void CRtfPictureShape::Build(const CRtfElement* element) {
  if (!element || element->GetType() != kRtfPictureElement) return;
  const auto& picture = static_cast<const CRtfPictureElement&>(*element);
  // Goals keep the unscaled size and the scale goes separately in percent: 400 wide at 0.25 is a
  // goal of 400 points at 25 percent, in a box 100 points wide.
  scaleX_ = ClampRtfNumber(100.0 * picture.scaleX + 0.5);
  scaleY_ = ClampRtfNumber(100.0 * picture.scaleY + 0.5);
  widthGoal_ = ShapeTwips(picture.pixelWidth);
  heightGoal_ = ShapeTwips(picture.pixelHeight);
  left_ = ShapeTwips(picture.x);
  top_ = ShapeTwips(picture.y);
  // The box is the picture's own on the page: Writer stretches the picture
  // over its whole box, so any room around it would print it larger.
  right_ = ShapeTwips(static_cast<double>(picture.x) +
                      static_cast<double>(picture.pixelWidth) * static_cast<double>(picture.scaleX));
  bottom_ = ShapeTwips(static_cast<double>(picture.y) +
                       static_cast<double>(picture.pixelHeight) * static_cast<double>(picture.scaleY));
  if (behind_) {
    left_ = std::max<int64_t>(left_, 1);
    top_ = std::max<int64_t>(top_, 1);
    right_ = std::min<int64_t>(right_, ShapeTwips(pageWidth_) - 1);
    bottom_ = std::min<int64_t>(bottom_, ShapeTwips(pageHeight_) - 1);
    // Nothing of the picture is left on the page. The text is not touched, so a new object's stays
    // empty.
    if (right_ <= left_ || bottom_ <= top_) return;
  }
  WriteShapeStart(static_cast<uint16_t>(picture.order & 0xFFFF));
  WriteProperties(picture);
  if (!behind_) WriteContent(picture);
  WriteShapeEnd();
}
