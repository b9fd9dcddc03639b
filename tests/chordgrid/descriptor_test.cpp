/*
 * Tests the plain descriptors for tunings, chords and display options, which store raw values in
 * fixed slots. A chord descriptor keeps no tuning, so pitches need a tuning descriptor passed in.
 * Limits are 16 pitch slots and 15 element slots, and writes beyond them are dropped.
 */
#include "tessaloom/chordgrid/gch_chord_descr.h"

#include <gtest/gtest.h>

#include "tessaloom/chordgrid/gch_display_options.h"
#include "tessaloom/chordgrid/gch_tuning_descr.h"

namespace tessaloom {
namespace {

std::shared_ptr<GChTuningDescr> Guitar(int capo = 0) {
  auto t = GChTuningDescr::init();
  t->setNumberOfStrings(6);
  const int pitches[] = {52, 57, 62, 67, 71, 76};
  for (int s = 0; s < 6; ++s) t->setOpenStringPitch(pitches[s], s);
  t->setCapodasterOffset(static_cast<std::int8_t>(capo));
  return t;
}

TEST(GChTuningDescr, ValidityEqualityAndBounds) {
  // A capo offset of -1 still passes, while -2 and 32 do not. An open pitch of 0 on a string in
  // use also makes the tuning invalid.
  EXPECT_TRUE(Guitar(-1)->isValid());
  EXPECT_FALSE(Guitar(32)->isValid());
  EXPECT_FALSE(Guitar(-2)->isValid());
  auto zero = Guitar();
  zero->setOpenStringPitch(0, 5);
  EXPECT_FALSE(zero->isValid());
  EXPECT_TRUE(Guitar(0)->isEqualToTuningStrings(Guitar(3).get()));
  EXPECT_FALSE(Guitar(0)->isEqualToTuningDescr(Guitar(3).get()));

  auto three = GChTuningDescr::init();
  three->setNumberOfStrings(3);
  three->setOpenStringPitch(60, 3);
  EXPECT_EQ(three->openStringPitchForStringIndex(3), -1);
  EXPECT_EQ(three->openStringPitch()[3], 0);

  // A string count beyond the 16 pitch slots stays inside them.
  auto wide = GChTuningDescr::init();
  wide->setNumberOfStrings(200);
  for (long s = 0; s < 200; ++s) wide->setOpenStringPitch(40 + s, s);
  EXPECT_EQ(wide->openStringPitchForStringIndex(15), 55);
  EXPECT_EQ(wide->openStringPitchForStringIndex(150), -1);
  EXPECT_FALSE(wide->isValid());
  auto copy = GChTuningDescr::init();
  wide->setToTuningDescr(copy.get());
  EXPECT_TRUE(copy->isEqualToTuningStrings(wide.get()));
  EXPECT_EQ(wide->propertyList().Find("openStringPitches")->Elements().size(), 16u);
  EXPECT_NE(wide->description().find("55 \n}"), std::string::npos);
}

TEST(GChChordDescr, SlotsPitchesAndCopies) {
  auto d = GChChordDescr::init();
  EXPECT_EQ(d->lowestAbsFretIndex(), 0);
  d->addFingerNum(7, 2, 1);  // stored, but no element accepts finger 7
  d->addFingerNum(2, 4, 3, 3, 1);
  for (int i = 0; i < 14; ++i) d->addFingerNum(1, 6, 0);
  // The two calls before the loop fill 2 slots and the loop fills 13 more, so its last call is
  // dropped. The list of elements is one shorter because the finger 7 slot yields none.
  EXPECT_EQ(d->numberOfElements(), 15);
  EXPECT_EQ(d->chordElems().size(), 14u);
  EXPECT_EQ(d->lowestAbsFretIndex(), 2);
  EXPECT_EQ(d->chordElemsSortedByFret().front()->absFretIndex(), 4);

  const auto guitar = Guitar(5);
  // The 5 here is fret index 4 plus 1 and only happens to equal the capo; string 5, open at 76,
  // shows that the capo is left out. String 1 sounds 57 + 2 + 1 = 60 from the finger 7 slot, so
  // pitches read the raw slots and not the elements.
  EXPECT_EQ(d->pitchForStringIndex1(3, guitar.get()), 67 + 5);  // the optional spot counts, the capo not
  EXPECT_EQ(d->pitchForStringIndex1(5, guitar.get()), 76);
  EXPECT_EQ(d->pitchForStringIndex1(1, guitar.get()), 57 + 3);
  d->setMuted(true, 1);
  EXPECT_EQ(d->pitchForStringIndex1(1, guitar.get()), -1);
  EXPECT_EQ(d->pitchForStringIndex1(6, guitar.get()), -1);
  EXPECT_EQ(d->pitchForStringIndex1(16, guitar.get()), -1);
  EXPECT_FALSE(d->isMutedForStringIndex(16));
  d->setMuted(true, -1);

  d->setRootNote(4);
  d->setUserName("E");
  auto copy = GChChordDescr::init();
  d->setToChordDescr(copy.get());
  // Copying carries over only what elements accept, so the finger 7 slot is lost and 14 of 15
  // remain.
  EXPECT_EQ(copy->numberOfElements(), 14);
  EXPECT_TRUE(copy->isMutedForStringIndex(1));
  EXPECT_EQ(copy->rootNote(), 4);
  EXPECT_EQ(copy->userName(), "E");
}

TEST(GChDisplayOptions, FieldsStartUnset) {
  auto o = GChDisplayOptions::init();
  EXPECT_EQ(o->numberOfFrets(), -1);
  o->setNumberOfFrets(5);
  o->setBarreType(true);
  EXPECT_EQ(o->numberOfFrets(), 5);
  EXPECT_EQ(o->mirrorStrings(), -1);
  EXPECT_EQ(o->barreType(), 1);
}

}  // namespace
}  // namespace tessaloom
