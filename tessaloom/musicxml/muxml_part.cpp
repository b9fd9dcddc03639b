/*
 * Answers questions about a part from plain record fields: which family a sound belongs to, which
 * instrument fits an id or text, what to call the part, which transposition dominates and whether
 * the part opens like a piano. The sound predicates share one group lookup, and the name searches
 * walk fixed preference lists, stopping at the first non-empty text. Nothing is cached, so an
 * answer follows the fields as they stand at the call.
 */
#include "tessaloom/musicxml/muxml_part.h"

#include <algorithm>

#include "tessaloom/musicxml/muxml_enum.h"

namespace tessaloom {

std::string CMuxmlScoreInstrument::InstSoundGroup() const {
  const std::size_t dot = mInstrumentSound.find('.');
  // A sound without a dot, such as "strings", has no group, so the three predicates below answer
  // false for it.
  if (dot == std::string::npos) return {};
  std::string group = mInstrumentSound.substr(0, dot);
  for (char& c : group) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return group;
}

bool CMuxmlScoreInstrument::InstSoundGroupIsStrings() const {
  return InstSoundGroup().find("strings") != std::string::npos;
}

bool CMuxmlScoreInstrument::InstSoundGroupIsPitchedPrc() const {
  // Pitched percussion also satisfies InstSoundGroupIsPrc, so a caller that tells the two apart
  // has to ask this one first.
  return InstSoundGroup().find("pitched-percussion") != std::string::npos;
}

bool CMuxmlScoreInstrument::InstSoundGroupIsPrc() const {
  return InstSoundGroup().find("percussion") != std::string::npos;
}

std::string CMuxmlScoreInstrument::InstSoundAndIfNotExistsYieldToBest() const {
  for (const std::string* s : {&mInstrumentSound, &mInstrumentName, &mInstrumentAbbreviation}) {
    if (!s->empty()) return *s;
  }
  return {};
}

CMuxmlScoreInstruments::const_iterator CMuxmlScoreInstruments::FindForID(const std::string& id) const {
  return std::find_if(begin(), end(), [&](const CMuxmlScoreInstrument& i) { return i.mID == id; });
}

CMuxmlScoreInstruments::const_iterator CMuxmlScoreInstruments::FindByInstNameOrAbbrevation(
    const std::string& text) const {
  return std::find_if(begin(), end(), [&](const CMuxmlScoreInstrument& i) {
    return i.mInstrumentName == text || i.mInstrumentAbbreviation == text;
  });
}

std::string CMuxmlPart::FindBestPartName() const {
  for (const std::string* s : {&mPartNameDisplay, &mPartName, &mPartAbbreviationDisplay, &mPartAbbreviation}) {
    if (!s->empty()) return *s;
  }
  // One instrument's three texts are tried before the next instrument's, so the first instrument's
  // sound wins over the second one's name.
  for (const CMuxmlScoreInstrument& i : mScoreInstruments) {
    for (const std::string* s : {&i.mInstrumentName, &i.mInstrumentAbbreviation, &i.mInstrumentSound}) {
      if (!s->empty()) return *s;
    }
  }
  return {};
}

std::int32_t& CTransposeNoteCounts::CountFor(const CMuxmlTranspose& transpose) {
  return try_emplace(transpose, 0).first->second;
}

CMuxmlTranspose CTransposeNoteCounts::TransposeWithMostNotes() const {
  const_iterator best = end();
  for (const_iterator it = begin(); it != end(); ++it) {
    // The strict comparison keeps the earlier entry on a tie: counts 5, 8, 8 give the second
    // entry.
    if (best == end() || it->second > best->second) best = it;
  }
  return best == end() ? CMuxmlTranspose() : best->first;
}

bool CMuxmlPartGatheredInfo::IsPianoPartAtBegin() const {
  if (mPositionedStaves.empty() || mPositionedStaves.front().second != 2) return false;
  if (mClefs.size() < 2) return false;
  const CMuxmlClef& a = mClefs[0];
  const CMuxmlClef& b = mClefs[1];
  // The second clef may be a later change, so both must lie on one tick.
  if (a.mPositionAsMidiTicks != b.mPositionAsMidiTicks) return false;
  const auto is = [](const CMuxmlClef& c, int sign, int line) { return c.mSign == sign && c.mStaffLine == line; };
  return (is(a, TMuxmlEnum_ClefSign::F, 4) && is(b, TMuxmlEnum_ClefSign::G, 2)) ||
         (is(a, TMuxmlEnum_ClefSign::G, 2) && is(b, TMuxmlEnum_ClefSign::F, 4));
}

}  // namespace tessaloom
