// GChDisplayOptions: three drawing settings a host keeps for chord grids;
// each is -1 until set.
#ifndef TESSALOOM_CHORDGRID_GCH_DISPLAY_OPTIONS_H_
#define TESSALOOM_CHORDGRID_GCH_DISPLAY_OPTIONS_H_

#include <cstdint>
#include <memory>

namespace tessaloom {

class GChDisplayOptions {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  static std::shared_ptr<GChDisplayOptions> init() { return std::make_shared<GChDisplayOptions>(Passkey()); }
  explicit GChDisplayOptions(Passkey) {}

  // Frets to draw.
  long numberOfFrets() const { return static_cast<long>(numberOfFrets_); }
  void setNumberOfFrets(long n) { numberOfFrets_ = n; }
  // 0 or 1 once set.
  long mirrorStrings() const { return static_cast<long>(mirrorStrings_); }
  void setMirrorStrings(bool mirror) { mirrorStrings_ = mirror ? 1 : 0; }
  long barreType() const { return static_cast<long>(barreType_); }
  void setBarreType(bool type) { barreType_ = type ? 1 : 0; }

 private:
  std::int64_t numberOfFrets_ = -1;
  std::int64_t mirrorStrings_ = -1;
  std::int64_t barreType_ = -1;
};

}  // namespace tessaloom

#endif  // TESSALOOM_CHORDGRID_GCH_DISPLAY_OPTIONS_H_
