/*
 * Hands out identifiers from one atomic counter; relaxed ordering suffices for uniqueness.
 */
#include "tessaloom/chordgrid/gch_run_time_id.h"

#include <atomic>

namespace tessaloom {

std::int64_t GChTakeRunTimeID() {
  static std::atomic<std::int64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace tessaloom
