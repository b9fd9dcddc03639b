/*
 * Turns measures of parts into parts of measures in two passes over the root's children: first all
 * but the measures, then the measures alone. Measures 1 {P1, P2} and 2 {P1} become P1 {1, 2} and
 * P2 {1}. Only the new document is written to.
 */
#include "tessaloom/musicxml/timewise_regroup.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaloom {

platform::XmlDocument RegroupTimewiseAsPartwise(const platform::XmlDocument& timewise) {
  platform::XmlDocument partwise = platform::XmlDocument::Create("score-partwise");
  const platform::XmlNode from = timewise.Root();
  const platform::XmlNode to = partwise.Root();
  if (!from || !to) return partwise;
  to.CopyAttributesFrom(from);

  // Header elements first, in their order.
  for (platform::XmlNode child = from.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (!child.HasName("measure")) to.AppendCopy(child);
  }
  // Parts by id, in the order their ids first occur.
  std::map<std::optional<std::string>, platform::XmlNode> parts;
  for (platform::XmlNode measure = from.FirstChildElement(); measure; measure = measure.NextSiblingElement()) {
    if (!measure.HasName("measure")) continue;
    for (platform::XmlNode part = measure.FirstChildElement(); part; part = part.NextSiblingElement()) {
      if (!part.HasName("part")) continue;
      // A missing id is a key of its own, apart from an empty one.
      const std::optional<std::string> id = part.Attribute("id");
      auto found = parts.find(id);
      // The part is copied without children at its id's first occurrence; later occurrences add
      // only measures, and their own attributes are not taken over.
      if (found == parts.end()) found = parts.emplace(id, to.AppendCopy(part, /*with_children=*/false)).first;
      const platform::XmlNode copy = found->second.AppendCopy(measure, /*with_children=*/false);
      for (platform::XmlNode c = part.FirstChildElement(); c; c = c.NextSiblingElement()) copy.AppendCopy(c);
    }
  }
  return partwise;
}

}  // namespace tessaloom
