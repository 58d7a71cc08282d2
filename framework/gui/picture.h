// Pictures, read by file name from the application's resource folder.
//
// Beside a picture "Name.png" the folder may hold the same picture drawn at
// two and three times as many pixels a side, "Name@2x.png" and
// "Name@3x.png". A picture is read for the screens' pixels to a point: the
// file of the next larger scale (1.25 and 1.5 take @2x, above 2 @3x), or
// "Name.png" where that file is missing, unreadable or not of that scale.
// Whichever file is read, the picture keeps the size in points of
// "Name.png".
//
// The resource folder is "resources" beside the program's executable, and
// nowhere else for an installed program. A program in its build tree
// without that folder beside it reads the build tree's own resources
// folder, where the build copies the pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/object.h"

class Picture : public Object {
 public:
  static constexpr const char* kClassName = "Picture";
  Picture();
  ~Picture() override;
  const char* ClassName() const override { return kClassName; }

  // The picture stored in the resource folder under file_name, or empty when
  // there is no such file or it is no picture; read at the scale that suits
  // the screens (above). Never raises for a missing file.
  static std::shared_ptr<Picture> _OpenFromApp(const std::string& file_name);

  // Size in points: the pixel size of the file named, at every scale.
  int64_t Width() const;
  int64_t Height() const;

  // The framework's Qt side of the picture (internal/control_native.h).
  struct Native;

 private:
  friend struct Native;
  std::unique_ptr<Native> native_;
};

// The folder that _OpenFromApp reads: ResourceFolderOf the running program
// (empty if the program cannot find its own file).
std::string ResourceFolder();
// The resource folder of the program at that path (see above); the folder
// need not exist.
std::string ResourceFolderOf(const std::string& program);

// The scale of the file that _OpenFromApp reads for screens of that many
// pixels to a point: 1, 2 or 3.
int PictureScaleFor(double pixels_per_point);
