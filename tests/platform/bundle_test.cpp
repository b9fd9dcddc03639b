#include "tessaloom/platform/bundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

TEST(StringsTable, SurrogatePairsMakeOneCharacter) {
  struct Case { const char* escaped; const char* utf8; };
  const Case cases[] = {
      {"\\UD83D\\UDE00", "\xF0\x9F\x98\x80"},            // U+1F600
      {"\\ud834\\udd1e", "\xF0\x9D\x84\x9E"},            // U+1D11E, lower-case escapes
      {"\\UDBFF\\UDFFF", "\xF4\x8F\xBF\xBF"},            // U+10FFFF
      {"\\UD83D", "\xEF\xBF\xBD"},                          // a lone high surrogate
      {"\\UDE00", "\xEF\xBF\xBD"},                          // a lone low surrogate
      {"\\UD83Dx\\UDE00", "\xEF\xBF\xBDx\xEF\xBF\xBD"},  // not adjacent
      {"\\UD83D\\UD83D\\UDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"\\UDE00\\UD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the wrong order
      {"\\UD83D\\U0041", "\xEF\xBF\xBD" "A"},             // high, then no surrogate
      {"\\UD83D\\n", "\xEF\xBF\xBD\n"},
      {"\\U00E4\\U266D", "\xC3\xA4\xE2\x99\xAD"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("\"k\" = \"") + c.escaped + "\";\n\"" + c.escaped + "\" = \"key\";";
    const StringsTable table = StringsTable::Parse(text);
    EXPECT_EQ(table.Find("k"), c.utf8) << c.escaped;
    EXPECT_EQ(table.Find(c.utf8), "key") << c.escaped;
  }
}

TEST(StringsTable, MalformedEntrySkipEndsAtTheLineItStartsOn) {
  struct Case { const char* what; std::string text; std::vector<std::string> keys; };
  const Case cases[] = {
      {"unclosed value", "\"Re\" = \"Re;\n\"Mi\" = \"Mi-de\";\n", {"Mi"}},
      {"unclosed key", "\"Re = \"Re\";\n\"Mi\" = \"Mi-de\";\n", {"Mi"}},
      {"after a good entry", "\"Do\" = \"Do\"; \"Re\" = \"Re;\n\"Mi\" = \"Mi-de\";\n", {"Do", "Mi"}},
      {"missing semicolon", "\"Re\" = \"Re\"\n\"Mi\" = \"Mi-de\";\n", {"Mi"}},
      {"broken on every line", "\"a\" = \"1;\n\"b\" = \"2;\n\"c\" = \"3\";\n", {"c"}},
      {"at the end", "\"Mi\" = \"Mi-de\";\n\"Re\" = \"Re;", {"Mi"}},
      // A well-formed value may still run over several lines.
      {"value over two lines", "\"Fa\" = \"Fa\nde\";\n\"Mi\" = \"Mi-de\";\n", {"Fa", "Mi"}},
  };
  for (const Case& c : cases) {
    const StringsTable table = StringsTable::Parse(c.text);
    EXPECT_EQ(table.size(), c.keys.size()) << c.what;
    for (const std::string& key : c.keys) EXPECT_TRUE(table.Find(key).has_value()) << c.what << ": " << key;
  }
  EXPECT_EQ(StringsTable::Parse("\"Re\" = \"Re;\n\"Mi\" = \"Mi-de\";").Find("Mi"), "Mi-de");
  EXPECT_EQ(StringsTable::Parse("\"Fa\" = \"Fa\nde\";").Find("Fa"), "Fa\nde");
}

TEST(StringsTable, LoadTakesOnlyWhatItCanReadWhole) {
  char name[] = "/tmp/tessaloom-strings-XXXXXX";
  const std::string folder = ::mkdtemp(name);
  // A folder, a file whose read fails (whoever runs the test) and a missing
  // file: no table, and no exception.
  for (const std::string& path : {folder, std::string("/proc/self/mem"), folder + "/missing.strings"}) {
    std::optional<StringsTable> table;
    EXPECT_NO_THROW(table = StringsTable::Load(path)) << path;
    EXPECT_FALSE(table.has_value()) << path;
  }
  // A file that holds fewer bytes than its size says (a kernel attribute file
  // reports a whole page): the bytes there are are read.
  const std::string shrinking = "/sys/devices/system/cpu/online";
  struct stat st {};
  if (::stat(shrinking.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    std::optional<StringsTable> table;
    EXPECT_NO_THROW(table = StringsTable::Load(shrinking));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->size(), 0u);
  }
  // A table file over the cap counts as absent.
  const std::string big = folder + "/big.strings";
  {
    std::ofstream out(big, std::ios::binary);
    out << "\"a\" = \"b\";\n" << std::string(StringsTable::kMaxFileSize, ' ');
  }
  EXPECT_FALSE(StringsTable::Load(big).has_value());
  std::filesystem::resize_file(big, 12);
  ASSERT_TRUE(StringsTable::Load(big).has_value());
  EXPECT_EQ(StringsTable::Load(big)->Find("a"), "b");
  std::filesystem::remove_all(folder);

  // A bundle whose table path is a folder falls back to the untranslated text.
  char bundle_name[] = "/tmp/tessaloom-bundle-XXXXXX";
  const std::string bundle_folder = ::mkdtemp(bundle_name);
  std::filesystem::create_directories(bundle_folder + "/de.lproj/Localizable.strings");
  Bundle bundle(bundle_folder);
  EXPECT_EQ(bundle.LocalizedStringForLanguages("Major (Ionian)", "", "", {"de"}), "Major (Ionian)");
  std::filesystem::remove_all(bundle_folder);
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
      // A '*' width or precision reads an int argument of its own.
      {"%d", "%*d", false},
      {"%s", "%.*s", false},
      {"%*d", "%d", false},
      {"%d notes", "%*d Noten", false},
      {"%*d", "%5d", false},
      {"%*d", "%-*d", true},
      {"%*.*f", "%*.*f", true},
      {"%*.*f", "%.*f", false},
      {"%.*s of %d", "%d von %.*s", false},
      // Positional widths count at their own positions.
      {"%1$*2$d", "%1$*2$d", true},
      {"%1$*2$d", "%1$d", false},
      {"%2$*1$d", "%*d", true},
      {"%1$d of %2$d", "%2$d von %1$*3$d", false},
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

// The working directory, restored when the test ends.
class WorkingDirectory {
 public:
  WorkingDirectory() : saved_(std::filesystem::current_path()) {}
  ~WorkingDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

TEST(Bundle, ResourceFolderIsFoundFromTheLibrarysRealDepthAndMadeAbsolute) {
  char name[] = "/tmp/tessaloom-install-XXXXXX";
  const std::string root = std::filesystem::canonical(::mkdtemp(name)).string();
  std::filesystem::create_directories(root + "/lib/x86_64-linux-gnu");
  std::filesystem::create_directories(root + "/share/tessaloom");
  std::ofstream(root + "/lib/x86_64-linux-gnu/libx.so.1") << "";
  const std::string resources = root + "/share/tessaloom";

  struct Case { std::string object; std::string relative; std::string want; };
  const Case cases[] = {
      {root + "/lib/x86_64-linux-gnu/libx.so.1", "../../share/tessaloom", resources},
      {root + "/lib/libx.so.1", "../share/tessaloom", resources},
      {root + "/lib/x86_64-linux-gnu/./libx.so.1", "../../share/tessaloom/", resources},
      // One level too few from a multiarch folder misses.
      {root + "/lib/x86_64-linux-gnu/libx.so.1", "../share/tessaloom", ""},
      {root + "/lib/x86_64-linux-gnu/libx.so.1", "../../share/missing", ""},
      {root + "/lib/x86_64-linux-gnu/libx.so.1", "../../lib/x86_64-linux-gnu/libx.so.1", ""},  // no folder
      {"", "../share/tessaloom", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceFolderBesideObject(c.object, c.relative), c.want) << c.object;

  {
    // The loader names an object found through a relative search path
    // relatively: the folder found is absolute and survives a change of
    // directory.
    WorkingDirectory restore;
    std::filesystem::current_path(root + "/lib");
    const std::string found = ResourceFolderBesideObject("x86_64-linux-gnu/libx.so.1", "../../share/tessaloom");
    EXPECT_EQ(found, resources);
    EXPECT_EQ(ResourceFolderBesideObject("libx.so.1", "../share/tessaloom"), resources);
    std::filesystem::current_path("/");
    EXPECT_TRUE(std::filesystem::is_directory(found));
  }
  std::filesystem::remove_all(root);

  // The library's own folder holds its resources in the build tree as when
  // installed; the bundle keeps the absolute path.
  const std::string own = LoadedObjectPath(reinterpret_cast<const void*>(&TessaloomFrameworkBundle));
  EXPECT_NE(own.find("libtessaloom.so"), std::string::npos) << own;
  EXPECT_EQ(LoadedObjectPath(nullptr), "");
  const std::string& path = TessaloomFrameworkBundle()->ResourcePath();
  EXPECT_EQ(path.front(), '/') << path;
  EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
  EXPECT_EQ(std::filesystem::path(path).filename(), "tessaloom") << path;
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
