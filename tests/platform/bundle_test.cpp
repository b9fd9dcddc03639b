#include "tessaloom/platform/bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tessaloom/platform/strings_table.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom::platform {
namespace {

const std::string kFixture = std::string(TESSALOOM_TEST_FIXTURES) + "/bundle";

TEST(StringsTable, ReadsEntriesEscapesAndSkipsMalformedOnes) {
  auto table = StringsTable::Load(kFixture + "/de.lproj/Localizable.strings");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->Find("Major (Ionian)"), "Dur (Ionisch)");
  EXPECT_EQ(table->Find("Quote \"here\""), "Zitat \"hier\"\nZeile\xC3\xA4");
  EXPECT_EQ(table->Find("Semi;colon"), "Semi;kolon");
  // A broken entry is skipped to the end of its line; the entries after it are read.
  EXPECT_EQ(table->Find("After broken"), "Nach kaputt");
  EXPECT_FALSE(table->Find("broken").has_value());
  EXPECT_FALSE(table->Find("missing").has_value());
}

TEST(StringsTable, HostileTextNeverFailsHard) {
  const std::vector<std::string> texts = {"", "\"", "\"a\" = ", "\"a\" = \"b", "/* open comment",
                                          "\"\\", "\"a\\U\" = \"\\UD800\";", std::string(3, '\0')};
  for (const auto& t : texts) {
    auto table = StringsTable::Parse(t);
    EXPECT_LE(table.size(), 1u) << t;
  }
  EXPECT_EQ(StringsTable::Parse("\"a\\U\" = \"\\UD800\";").Find("aU"), "\xEF\xBF\xBD");
  EXPECT_FALSE(StringsTable::Load(kFixture + "/no-such.strings").has_value());
}

TEST(StringsTable, FormatConversionsMustMatch) {
  struct Case { const char* key; const char* translation; bool same; };
  const Case cases[] = {
      {"plain", "schlicht", true},
      {"%d notes", "%d Noten", true},
      {"%d notes", "Noten", false},
      {"%d of %s", "%s von %d", false},
      {"%1$@ of %2$d", "%2$d von %1$@", true},
      {"100%% sure", "100%% sicher", true},
      {"%ld bars", "%d Takte", false},
      {"%5.2f s", "%f s", true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasSameFormatConversions(c.key, c.translation), c.same) << c.key;
}

TEST(Bundle, LooksUpInLanguageOrderAndFallsBackToKeyOrValue) {
  Bundle bundle(kFixture);
  const std::vector<std::string> de_at = {"de_AT", "de", "en"};
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Major (Ionian)", "", "", de_at), "Dur (ionisch, AT)");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("File is not a MusicXML File", "", "", de_at),
            "Datei ist keine MusicXML-Datei");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Not translated", "", "", de_at), "Not translated");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("GChStr_6StrgsGuitarRegTuning", "6-String Guitar Normal Tuning",
                                               "", de_at),
            "6-String Guitar Normal Tuning");
  // A translation whose conversions differ from the key's is not used.
  EXPECT_EQ(bundle.LocalizedStringForLanguages("%d notes", "", "", de_at), "%d notes");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("%1$@ of %2$d", "", "", de_at), "%2$d von %1$@");
  // Missing tables, unsafe language or table names: the untranslated text.
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Major (Ionian)", "", "", {"fr", "../bundle/de"}), "Major (Ionian)");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Major (Ionian)", "", "../de.lproj/Localizable", {"de"}),
            "Major (Ionian)");
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Major (Ionian)", "", "Other", {"de"}), "Major (Ionian)");
}

TEST(Bundle, ConcurrentLookupsAgree) {
  Bundle bundle(kFixture);
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      for (int k = 0; k < 200; ++k)
        results[i] = bundle.LocalizedStringForLanguages("Major (Ionian)", "", "", {"de"});
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, "Dur (Ionisch)");
}

TEST(Bundle, PreferredLanguagesOfTheCLocaleIsEnglish) {
  // The test program never calls setlocale, so LC_MESSAGES is "C".
  EXPECT_EQ(Bundle::PreferredLanguages(), std::vector<std::string>{"en"});
}

TEST(FrameworkShell, BundleVersionAndEnglishFallback) {
  EXPECT_EQ(TessaloomFrameworkBundle(), TessaloomLocalizationBundle());
  EXPECT_EQ(TessaloomFrameworkBundle(), TessaloomFrameworkBundle());
  EXPECT_EQ(TessaloomLocalizedString("Major (Ionian)"), "Major (Ionian)");
  EXPECT_EQ(TessaloomLocalizedString("GChStr_6StrgsGuitarRegTuning", "6-String Guitar Normal Tuning"),
            "6-String Guitar Normal Tuning");
  EXPECT_EQ(TessaloomVersionNumber, 5817.0);
  EXPECT_STREQ(reinterpret_cast<const char*>(TessaloomVersionString),
               "@(#)PROGRAM:Tessaloom  PROJECT:Tessaloom-5817\n");
}

}  // namespace
}  // namespace tessaloom::platform
