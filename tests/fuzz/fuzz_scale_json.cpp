// Reads arbitrary bytes as a scale-type JSON word and as a scale JSON object
// ({"root":{"nr":..,"enh":..},"type":".."}), builds the scale they describe
// and checks that its JSON reads back to the same scale.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/json.h"
#include "tessaloom/theory/enh.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tessaloom/theory/scale_type.h"

namespace {

using tessaloom::CScaleHeavy;
using tessaloom::TScaleType;

// Gives the word the writer uses for a type, so that CheckTypeWord can feed it back to the reader.
std::string JsonWord(TScaleType type) {
  std::ostringstream os;
  tessaloom::ToJSONString(os, type);
  return os.str();
}

// The round trip starts from the type, not from the text: many texts must share one of the 31
// possible values, so only type to word to type can be required to come back unchanged. The range
// check holds for unknown words too.
void CheckTypeWord(const std::string& text) {
  const TScaleType type = tessaloom::ScaleTypeFromJSONString(text);
  if (type < 0 || type > 30) std::abort();
  if (tessaloom::ScaleTypeFromJSONString(JsonWord(type)) != type) std::abort();
}

// Each field is optional. A missing one, or one of another JSON kind, becomes -1, TEnh_Undef or
// st_Undef, so a scale is built and checked for every valid document.
void CheckScaleObject(const tessaloom::platform::JsonValue& object) {
  const std::optional<long long> nr = object["root"]["nr"].IntegerValue();
  const std::optional<std::string> enh = object["root"]["enh"].StringValue();
  const std::optional<std::string> word = object["type"].StringValue();
  if (word) CheckTypeWord(*word);
  // The number is not limited to the note range first, so the CNote constructor also meets values
  // far outside it.
  const long noteNr = nr ? static_cast<long>(*nr) : -1;
  const tessaloom::CNote root(noteNr, enh ? tessaloom::EnhFromStdString(*enh) : tessaloom::TEnh_Undef);
  const CScaleHeavy scale(root, word ? tessaloom::ScaleTypeFromJSONString(*word) : tessaloom::st_Undef);

  std::ostringstream os;
  scale.AppendJSONString(os);
  const auto doc = tessaloom::platform::JsonDocument::Parse(os.str());
  if (!doc.IsValid()) std::abort();
  const auto back = doc.Root();
  const std::optional<long long> backNr = back["root"]["nr"].IntegerValue();
  const std::optional<std::string> backEnh = back["root"]["enh"].StringValue();
  const std::optional<std::string> backWord = back["type"].StringValue();
  // The writer has to give all three fields, even where the input object lacked them.
  if (!backNr || !backEnh || !backWord) std::abort();
  const CScaleHeavy again(tessaloom::CNote(static_cast<long>(*backNr), tessaloom::EnhFromStdString(*backEnh)),
                          tessaloom::ScaleTypeFromJSONString(*backWord));
  // An undefined root is undefined whatever spelling it carries.
  if (scale.mRootNote.IsUndef() ? again.mRootNote.mNoteNr != -1 || again.mScaleType != scale.mScaleType
                                : !(again == scale)) {
    std::abort();
  }
  // The other texts of the scale stay within their bounds.
  if (std::string(scale.TraceStr()).size() > 1022) std::abort();
  (void)scale.FullName(tessaloom::CurrentChordNamePrefs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same bytes serve twice: first as a bare type word, whatever they hold, then as a document
  // if they parse as JSON.
  CheckTypeWord(text);
  const auto doc = tessaloom::platform::JsonDocument::Parse(text);
  if (doc.IsValid()) CheckScaleObject(doc.Root());
  return 0;
}
