// The component's password prompt rendered by Qt (offscreen) and saved as a picture in the build
// folder, so its look can be checked by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "archiver/password_prompt.h"
#include "ui/dialog_units.h"
#include "ui_qt/qt_test_backend.h"

namespace {

TEST(QtPasswordPrompt, RendersInDialogUnitsOfItsFontAndIsSavedAsAPicture) {
  TBackendScope use(TestQtBackend());
  TPasswordPrompt prompt(nullptr, u"docs\\Инструкция.txt");
  prompt.Edit->SetText(u"secret");
  prompt.Show();
  TestQtBackend().ProcessMessages();

  const TSize measure = AverageCharSize(prompt.Font());
  EXPECT_EQ(prompt.ClientWidth(), HorzDialogUnits(180, measure));
  EXPECT_EQ(prompt.ClientHeight(), VertDialogUnits(63, measure));
  QImage image = TestQtBackend().Grab(prompt);
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(image.width(), prompt.ClientWidth());
  EXPECT_GE(image.height(), prompt.ClientHeight());
  EXPECT_TRUE(image.save(QString::fromUtf8(BUILD_DIR) + "/password_prompt.png"));
  prompt.Hide();
}

}  // namespace
