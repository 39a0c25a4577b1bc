/*
 * Builds the About window in code: each control gets fixed bounds, a font and, where it reacts, a
 * member handler of this form. The website label behaves like a link whose colour and underline
 * follow the mouse handlers, and clicking it opens an address through the shell. The picture opens
 * another address, and Ok closes the form.
 */
#include "app/about_form.h"

#include <functional>

#include "app/designed_controls.h"
#include "app/pictures.h"
#include "app/web_addresses.h"
#include "platform/shell.h"

TfmAbout* fmAbout = nullptr;

TfmAbout::TfmAbout(TComponent* AOwner) : TForm(AOwner) {
  using namespace std::placeholders;
  // The client area is 439 by 141 pixels, and every control below is placed at fixed coordinates
  // inside it.
  DesignForm(*this, u"fmAbout", u"О программе", 439, 141, bsSizeable);

  Image1 = Place<TImage>(this, u"Image1", 8, 8, 120, 120);
  Image1->SetStretch(true);
  Image1->SetPicture(ProductPicture());
  Image1->OnClick = std::bind(&TfmAbout::Image1Click, this, _1);

  Label2 = Place<TLabel>(this, u"Label2", 143, 8, 285, 19, u"Обновление мультимедийной программы");
  SetCaptionFont(*Label2, 16, 0);
  lblCompany = Place<TLabel>(this, u"lblCompany", 143, 33, 175, 19, u"Зоривенто-Медиа v.4.14");
  SetCaptionFont(*lblCompany, 16, fsBold);
  lblDate = Place<TLabel>(this, u"lblDate", 143, 58, 134, 19, u"Релиз от 25.03.2020");
  SetCaptionFont(*lblDate, 16, 0);

  Label1 = Place<TLabel>(this, u"Label1", 147, 109, 117, 19, kWebsiteCaption);
  SetCaptionFont(*Label1, 17, 0);
  Label1->SetAutoSize(true);  // the address is ours, so its box follows its text
  Label1->OnClick = std::bind(&TfmAbout::Label1Click, this, _1);
  // Mouse button handlers take sender, button, x and y, so they need four placeholders.
  Label1->OnMouseDown = std::bind(&TfmAbout::Label1MouseDown, this, _1, _2, _3, _4);
  Label1->OnMouseUp = std::bind(&TfmAbout::Label1MouseUp, this, _1, _2, _3, _4);
  Label1->OnMouseEnter = std::bind(&TfmAbout::Label1MouseEnter, this, _1);
  Label1->OnMouseLeave = std::bind(&TfmAbout::Label1MouseLeave, this, _1);

  Button1 = Place<TButton>(this, u"Button1", 348, 108, 83, 25, u"Ok");
  // Tab order 0 puts Ok first in the tab sequence.
  Button1->SetTabOrder(0);
  Button1->OnClick = std::bind(&TfmAbout::Button1Click, this, _1);

  // The link turns blue on the form's create event rather than here in the constructor.
  OnCreate = std::bind(&TfmAbout::FormCreate, this, _1);
}

void TfmAbout::FormCreate(TComponent*) { Label1->Font().SetColor(clBlue); }

void TfmAbout::Label1Click(TComponent*) {
  // The link turns red before the shell is asked to open the address, so it stays red even if
  // ShellOpen fails.
  Label1->Font().SetColor(clRed);
  ShellOpen(kWebsiteAddress, this, TShowState::ssShow);
}

void TfmAbout::Label1MouseDown(TComponent*, TMouseButton, int, int) { Label1->Font().SetColor(clRed); }

void TfmAbout::Label1MouseUp(TComponent*, TMouseButton, int, int) { Label1->Font().SetColor(clPurple); }

// The style is changed with set operations, so bold or any other style the font already has is
// kept and only the underline bit changes.
void TfmAbout::Label1MouseEnter(TComponent*) { Label1->Font().SetStyle(Label1->Font().Style() | fsUnderline); }

void TfmAbout::Label1MouseLeave(TComponent*) {
  Label1->Font().SetStyle(Label1->Font().Style() & ~fsUnderline);
}

void TfmAbout::Image1Click(TComponent*) { ShellOpen(kAboutAddress, this, TShowState::ssShow); }

void TfmAbout::Button1Click(TComponent*) { Close(); }
