// Uses the installed library the way a host application does: finds the
// bundle and a localized text, and names and reads keys and notes.
#include <cstring>
#include <iostream>
#include <string>

#include "tessaloom/theory/framework_shell.h"

int main() {
  const std::string version = reinterpret_cast<const char*>(tessaloom::TessaloomVersionString);
  if (version.find("Tessaloom-5817") == std::string::npos) return 1;
  if (tessaloom::TessaloomLocalizedString("Major (Ionian)") != "Major (Ionian)") return 1;
  std::cout << "consumer ok: " << tessaloom::TessaloomFrameworkBundle()->ResourcePath() << "\n";
  return 0;
}
