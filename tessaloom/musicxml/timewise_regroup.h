// A score-timewise document (measures holding parts) regrouped in memory as
// a score-partwise one (parts holding measures), so that both read alike.
#ifndef TESSALOOM_MUSICXML_TIMEWISE_REGROUP_H_
#define TESSALOOM_MUSICXML_TIMEWISE_REGROUP_H_

#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

// A new document whose root `score-partwise` has the timewise root's
// attributes and its children other than `measure` (work, identification,
// part-list, ...), followed by one `part` per part id in the order the ids
// first occur; each part holds, per timewise measure that has it, a
// `measure` with that measure's attributes and the part's children. Parts
// without id form one part of their own.
platform::XmlDocument RegroupTimewiseAsPartwise(const platform::XmlDocument& timewise);

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_TIMEWISE_REGROUP_H_
