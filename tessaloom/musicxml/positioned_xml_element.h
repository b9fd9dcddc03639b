// CPositionedXMLElement: an element of the loaded score with the tick
// position where it occurs and the divisions in force there; what a
// direction callback receives.
#ifndef TESSALOOM_MUSICXML_POSITIONED_XML_ELEMENT_H_
#define TESSALOOM_MUSICXML_POSITIONED_XML_ELEMENT_H_

#include <cstdint>
#include <utility>

#include "tessaloom/musicxml/muxml_text.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

class CPositionedXMLElement {
 public:
  // Position undefined (kMuxmlUndefInt), divisions 0, no element.
  CPositionedXMLElement() = default;
  CPositionedXMLElement(std::int32_t position, platform::XmlNode element, std::int32_t currentDivisions)
      : mPositionAsMidiTicks(position), mCurrentDivisions(currentDivisions), mXMLElement(std::move(element)) {}

  std::int32_t PositionAsMidiTicks() const { return mPositionAsMidiTicks; }
  void SetPositionAsMidiTicks(std::int32_t position) { mPositionAsMidiTicks = position; }
  std::int32_t CurrentDivisions() const { return mCurrentDivisions; }
  void SetCurrentDivisions(std::int32_t divisions) { mCurrentDivisions = divisions; }
  // The element itself; it keeps the document alive.
  const platform::XmlNode& XMLElement() const { return mXMLElement; }
  void SetXMLElement(platform::XmlNode element) { mXMLElement = std::move(element); }

 private:
  std::int32_t mPositionAsMidiTicks = kMuxmlUndefInt;
  std::int32_t mCurrentDivisions = 0;
  platform::XmlNode mXMLElement;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_POSITIONED_XML_ELEMENT_H_
