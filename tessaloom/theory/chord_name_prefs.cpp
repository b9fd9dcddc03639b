/*
 * Fills the exported preference sets from the default values plus a few overrides, and hands out a
 * copy of the default set with blanks switched on.
 */
#include "tessaloom/theory/chord_name_prefs.h"

namespace tessaloom {
namespace chord_name_prefs_internal {

const ChordNamePrefsGlobals& InitChordNamePrefsGlobals() {
  static const ChordNamePrefsGlobals globals = [] {
    ChordNamePrefsGlobals g;  // every set starts from the default values
    g.pendrix.mCommaSeparatedNameParts = true;
    g.pendrix.mNoSpaceBetweenNameParts = 0;
    g.pendrix.mNoSpaceAroundSlash = 0;
    g.nonUtf8.mAsciiAccidentals = 1;
    return g;
  }();
  return globals;
}

}  // namespace chord_name_prefs_internal

CChordNamePrefs CurrentChordNamePrefs_SpaceBetweenNamePartsAndSlash() {
  // A copy, so the changes leave the shared default set as it is.
  CChordNamePrefs prefs = CurrentChordNamePrefs;
  prefs.mNoSpaceBetweenNameParts = 0;
  prefs.mNoSpaceAroundSlash = 0;
  return prefs;
}

}  // namespace tessaloom
