// Both real windows rendered by Qt (offscreen) and saved as pictures in the build folder, so
// their look, Cyrillic captions included, can be checked by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/about_form.h"
#include "app/main_form.h"
#include "support/temp_folder.h"
#include "ui/application.h"
#include "ui/qt/qt_backend.h"

namespace {

TQtBackend& Qt() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static TQtBackend backend(argc, argv);
  return backend;
}

// Share of pixels that differ from the top-left one: a window with drawn text and controls is
// far from uniform.
double NonBackgroundShare(const QImage& image) {
  QRgb background = image.pixel(image.width() / 2, image.height() - 2);
  int differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differing += image.pixel(x, y) != background;
  return static_cast<double>(differing) / (image.width() * image.height());
}

TEST(QtWindows, BothWindowsRenderAndAreSavedAsPictures) {
  TBackendScope use(Qt());
  TempFolder programFolder;  // without res\config.ini: the designed captions show
  TApplication app;
  app.CreateForm(fmMain);
  fmMain->SetProgramFolder(programFolder.Path());
  app.CreateForm(fmAbout);
  fmMain->Show();
  fmMain->N3->Click();
  app.ProcessMessages();

  struct Shot {
    TForm* form;
    const char* file;
    int minWidth, minHeight;
  };
  for (const Shot& shot : {Shot{fmMain, "/fmMain.png", 342, 296}, Shot{fmAbout, "/fmAbout.png", 439, 141}}) {
    QImage image = Qt().Grab(*shot.form);
    ASSERT_FALSE(image.isNull()) << shot.file;
    EXPECT_GE(image.width(), shot.minWidth) << shot.file;
    EXPECT_GE(image.height(), shot.minHeight) << shot.file;
    EXPECT_GT(NonBackgroundShare(image), 0.05) << shot.file;
    EXPECT_TRUE(image.save(QString::fromUtf8(BUILD_DIR) + shot.file)) << shot.file;
  }
}

TEST(QtWindows, TextIsMeasuredWithTheSubstitutedFonts) {
  TBackendScope use(Qt());
  TFont tahoma;
  TSize letters = Qt().TextExtent(tahoma, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(letters.cx / 52, 3);
  EXPECT_GE(letters.cy, 11);
}

}  // namespace
