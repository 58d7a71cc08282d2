// Pictures from the resource folder, by file name, at the scale that suits
// the screen. The tests of the scale run again at several scale factors
// (this folder's CMakeLists.txt).
#include "framework/gui/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "framework/testing/seams.h"
#include "tests/framework/test_window.h"

namespace {

// The scale of the files read at the QT_SCALE_FACTOR that this process
// runs at: the next larger of 1, 2 and 3.
int ScaleReadHere() {
  const char* set = std::getenv("QT_SCALE_FACTOR");
  const std::map<std::string, int> scales = {{"", 1},    {"1", 1}, {"1.25", 2},
                                             {"1.5", 2}, {"2", 2}, {"3", 3}};
  const auto it = scales.find(set ? set : "");
  EXPECT_NE(it, scales.end()) << "no expectation for QT_SCALE_FACTOR=" << set;
  return it == scales.end() ? 1 : it->second;
}

// What the canvas shows of picture, in device pixels.
QImage Shown(const std::shared_ptr<Picture>& picture) {
  auto canvas = TheTestWnd()->Get<Canvas>("Canvas1");
  canvas->SetBackdrop(picture);
  seams::ProcessEvents();
  return seams::WidgetOf(canvas)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Picture, OpensByFileNameFromTheResourceFolder) {
  const std::string folder = ::testing::TempDir() + "picture_test";
  std::filesystem::create_directories(folder);
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(folder + "/Seven.png")));
  std::ofstream(folder + "/NoPicture.png") << "not a picture";

  seams::ResourceFolder resources(folder);
  EXPECT_EQ(ResourceFolder(), folder);
  auto picture = Picture::_OpenFromApp("Seven.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 7);
  EXPECT_EQ(picture->Height(), 5);
  // A missing file or one that is no picture gives an empty reference.
  for (const char* name : {"Missing.png", "NoPicture.png", "", "../picture_test/Seven.png"})
    EXPECT_EQ(Picture::_OpenFromApp(name), nullptr) << name;
}

TEST(Picture, TheBuildTreeHoldsTheProgramsPictures) {
  for (const char* name : {"Vellacor.png", "VovUderod.png"})
    EXPECT_NE(Picture::_OpenFromApp(name), nullptr) << name << " in " << ResourceFolder();
}

TEST(Picture, ScaleIsTheNextLargerOfOneTwoAndThree) {
  const struct {
    double pixels_per_point;
    int scale;
  } cases[] = {{0.5, 1}, {1, 1},    {1.01, 2}, {1.25, 2}, {1.5, 2},
               {2, 2},   {2.01, 3}, {2.5, 3},  {3, 3},    {4, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(PictureScaleFor(c.pixels_per_point), c.scale) << c.pixels_per_point;
}

// Each picture here is one colour, another for each file, so the canvas
// tells which file was read; the picture is 7 x 5 points whichever it was.
TEST(Picture, ReadsTheFileForTheScreensScaleElseTheOneNamed) {
  seams::Reset();
  const int scale = ScaleReadHere();
  namespace fs = std::filesystem;
  // Its own folder: the same test runs at several scale factors at once.
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("picture_scale_test_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const QColor colour_of[] = {QColor(), QColor(200, 30, 30), QColor(30, 160, 60),
                              QColor(40, 60, 200)};
  auto draw = [&](const std::string& name, int width, int height, int scale_drawn) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour_of[scale_drawn]);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
  };
  auto garble = [&](const std::string& name) { std::ofstream(folder / name) << "not a picture"; };
  for (const char* name : {"Full", "Only", "Odd", "Broken"})
    draw(name + std::string(".png"), 7, 5, 1);
  draw("Full@2x.png", 14, 10, 2);
  draw("Full@3x.png", 21, 15, 3);
  draw("Odd@2x.png", 13, 10, 2);  // not twice the size: not the same picture
  draw("Odd@3x.png", 21, 14, 3);
  garble("Broken@2x.png");
  garble("Broken@3x.png");
  // Without a readable file of the name asked for, there is no picture.
  draw("Orphan@2x.png", 14, 10, 2);
  draw("Orphan@3x.png", 21, 15, 3);
  garble("Unreadable.png");
  draw("Unreadable@2x.png", 14, 10, 2);
  draw("Unreadable@3x.png", 21, 15, 3);
  // Asked for by its own name, a finer file is a picture of its pixel size.
  draw("Named@2x.png", 13, 9, 2);

  seams::ResourceFolder resources(folder.string());
  const struct {
    const char* name;
    int scale_read;
    int64_t width, height;
  } cases[] = {
      {"Full.png", scale, 7, 5}, {"Only.png", 1, 7, 5},      {"Odd.png", 1, 7, 5},
      {"Broken.png", 1, 7, 5},   {"Named@2x.png", 2, 13, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = Picture::_OpenFromApp(c.name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
    const QImage shown = Shown(picture);
    const double s = shown.devicePixelRatio();
    auto at = [&](double x, double y) {
      return QColor(shown.pixel(static_cast<int>(x * s), static_cast<int>(y * s)));
    };
    EXPECT_EQ(at(c.width / 2.0, c.height / 2.0), colour_of[c.scale_read]);
    // It covers its size in points and no more.
    EXPECT_EQ(at(c.width - 0.5, c.height - 0.5), colour_of[c.scale_read]);
    EXPECT_NE(at(c.width + 1, c.height / 2.0), colour_of[c.scale_read]);
    EXPECT_NE(at(c.width / 2.0, c.height + 1), colour_of[c.scale_read]);
  }
  for (const char* name : {"Orphan.png", "Unreadable.png"})
    EXPECT_EQ(Picture::_OpenFromApp(name), nullptr) << name;
  seams::Reset();
  fs::remove_all(folder);
}

// The product picture as the canvas shows it is the file of the screen's
// scale, device pixel for device pixel; at 2 and 3 its wordmark has edges
// finer than a point, not the one-to-a-point file's pixels repeated.
// Runs at whole scale factors only.
TEST(Picture, CanvasShowsTheProductPictureWithTheScreensPixels) {
  seams::Reset();
  const int scale = ScaleReadHere();
  const QString folder = QString::fromStdString(ResourceFolder());
  const QImage one = QImage(folder + "/Vellacor.png").convertToFormat(QImage::Format_RGB32);
  const QImage file = QImage(folder + (scale == 1 ? QString("/Vellacor.png")
                                                  : QString("/Vellacor@%1x.png").arg(scale)))
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(one.size(), QSize(375, 101));
  ASSERT_EQ(file.size(), one.size() * scale);

  const QImage shown = Shown(Picture::_OpenFromApp("Vellacor.png"));
  ASSERT_EQ(shown.devicePixelRatio(), scale) << "a whole scale factor";
  ASSERT_EQ(shown.size(), file.size());  // the canvas is the picture's size
  int64_t unlike_file = 0, unlike_one = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      unlike_file += shown.pixel(x, y) != file.pixel(x, y);
      // The wordmark, 16 to 266 across and 6 to 64 down, in points.
      if (x >= 16 * scale && x < 266 * scale && y >= 6 * scale && y < 64 * scale)
        unlike_one += shown.pixel(x, y) != one.pixel(x / scale, y / scale);
    }
  EXPECT_EQ(unlike_file, 0);
  if (scale > 1) {
    EXPECT_GT(unlike_one, 1000);
  }
  seams::Reset();
}

// An installed program looks beside itself only; a program in a build tree
// without pictures beside it takes the tree's own resources folder.
TEST(Picture, ResourceFolderIsBesideTheProgramOrInItsBuildTree) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "resource_folder_test";
  fs::remove_all(root);
  const fs::path installed = root / "prefix" / "bin";
  const fs::path tree = root / "build";
  const fs::path in_tree = tree / "shell";
  const fs::path installed_in_tree = tree / "prefix" / "bin";
  const fs::path beside_in_tree = tree / "tools";
  for (const fs::path& folder :
       {installed, in_tree / "CMakeFiles", installed_in_tree, beside_in_tree / "CMakeFiles",
        beside_in_tree / "resources", tree / "resources"})
    fs::create_directories(folder);
  std::ofstream(tree / "CMakeCache.txt") << "";

  const struct {
    fs::path program;
    fs::path folder;
  } cases[] = {
      {installed / "vellacor", installed / "resources"},  // missing: no other place
      {in_tree / "vellacor", tree / "resources"},
      {installed_in_tree / "vellacor", installed_in_tree / "resources"},
      {beside_in_tree / "vellacor", beside_in_tree / "resources"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResourceFolderOf(c.program.string()), c.folder.string());
  fs::remove_all(root);
}

}  // namespace
