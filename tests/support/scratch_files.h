// Files the tests write and read: a file or a folder of its own in the
// temporary folder that goes away with the test, the bytes of a file, and the
// score files of a corpus folder.
#ifndef TESSALOOM_TESTS_SUPPORT_SCRATCH_FILES_H_
#define TESSALOOM_TESTS_SUPPORT_SCRATCH_FILES_H_

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_files {

// A new file holding `bytes`, its name ending in `suffix`, removed when the
// object goes.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes, const std::string& suffix = ".tmp") {
    std::string name = "/tmp/tessaloom_test_XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd >= 0) {
      if (!bytes.empty()) (void)!write(fd, bytes.data(), bytes.size());
      close(fd);
    }
    path_ = name;
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A new empty folder, removed with everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = "/tmp/tessaloom_test_XXXXXX";
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder, hidden ones too, in no particular order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the MusicXML files (.xml, .musicxml, .mxl) in a folder,
// sorted.
inline std::vector<std::string> ScoreFileNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && (name.ends_with(".xml") || name.ends_with(".musicxml") || name.ends_with(".mxl"))) {
        names.push_back(name);
      }
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_files

#endif  // TESSALOOM_TESTS_SUPPORT_SCRATCH_FILES_H_
