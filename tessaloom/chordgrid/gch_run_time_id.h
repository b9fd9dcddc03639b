// The process-wide run-time identifiers of tunings and libraries: 1, 2, 3 ...
// in the order the objects are made, never two alike among live objects.
// Library file names ("0x%lx") are counted from them.
#ifndef TESSALOOM_CHORDGRID_GCH_RUN_TIME_ID_H_
#define TESSALOOM_CHORDGRID_GCH_RUN_TIME_ID_H_

#include <cstdint>

namespace tessaloom {

// Takes the next identifier. Safe to call from several threads.
std::int64_t GChTakeRunTimeID();

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_RUN_TIME_ID_H_
