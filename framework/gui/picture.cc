#include "framework/gui/picture.h"

#include <QGuiApplication>
#include <QImage>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "framework/gui/internal/control_native.h"
#include "framework/gui/internal/testing.h"

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

// "Name@2x.png" for "Name.png" at scale 2. REQUIRES: 2 <= scale <= 9.
std::string ScaledFileName(const std::string& file_name, int scale) {
  assert(scale >= 2 && scale <= 9);
  const size_t dot = file_name.rfind('.');
  std::string name = file_name;
  name.insert(dot == std::string::npos || dot == 0 ? name.size() : dot,
              std::string{'@', static_cast<char>('0' + scale), 'x'});
  return name;
}

// The pixels to a point of the finest screen. A picture is read once for
// every window, so it is read for the screen that shows the most detail;
// on a coarser one it is scaled down.
double ScreenPixelsPerPoint() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }
}  // namespace

Picture::Picture() : native_(std::make_unique<Native>()) {}
Picture::~Picture() = default;

int64_t Picture::Width() const {
  const QImage& image = native_->image;
  assert(image.width() % static_cast<int>(image.devicePixelRatio()) == 0);
  return image.width() / static_cast<int>(image.devicePixelRatio());
}
int64_t Picture::Height() const {
  const QImage& image = native_->image;
  assert(image.height() % static_cast<int>(image.devicePixelRatio()) == 0);
  return image.height() / static_cast<int>(image.devicePixelRatio());
}

int PictureScaleFor(double pixels_per_point) {
  if (pixels_per_point <= 1) return 1;
  return pixels_per_point <= 2 ? 2 : 3;
}

std::string ResourceFolderOf(const std::string& program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(program).parent_path();
  const fs::path beside = folder / "resources";
  if (fs::is_directory(beside, ec)) return beside.string();
  // A program in a CMake build tree: its folder holds the build's
  // CMakeFiles, and the tree's root, the nearest folder above that holds
  // CMakeCache.txt, keeps the pictures in its resources folder.
  if (fs::is_directory(folder / "CMakeFiles", ec)) {
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
      if (fs::is_regular_file(p / "CMakeCache.txt", ec)) return (p / "resources").string();
      if (p == p.root_path()) break;
    }
  }
  return beside.string();
}

std::string ResourceFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  std::error_code ec;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A program that cannot tell where it is has no resource folder.
  return ec ? std::string() : ResourceFolderOf(program.string());
}

std::shared_ptr<Picture> Picture::_OpenFromApp(const std::string& file_name) {
  // Only names of files in the folder itself are resources.
  if (file_name.empty() || file_name.find('/') != std::string::npos || file_name == "." ||
      file_name == "..")
    return nullptr;
  const std::string folder = ResourceFolder();
  if (folder.empty()) return nullptr;
  auto picture = std::make_shared<Picture>();
  QImage& image = picture->native_->image;
  // The file named decides whether there is a picture and its size in
  // points; a finer file only replaces its pixels.
  if (!image.load(QString::fromStdString(folder + "/" + file_name))) return nullptr;
  // Qt's reader gives a file named "...@2x.png" two pixels to a point; the
  // file named is one to a point whatever its name.
  image.setDevicePixelRatio(1);
  const int scale = PictureScaleFor(ScreenPixelsPerPoint());
  if (scale > 1) {
    QImage finer;
    if (finer.load(QString::fromStdString(folder + "/" + ScaledFileName(file_name, scale))) &&
        finer.size() == image.size() * scale) {
      finer.setDevicePixelRatio(scale);
      image = std::move(finer);
    }
  }
  return picture;
}

void test_hooks::SetResourceFolderOverride(const std::string& folder) { FolderOverride() = folder; }
