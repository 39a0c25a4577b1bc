// The About window: the release the update brings, the maker's picture and website link.
// Created hidden at start-up; "Ok" or the close box hides it, the menu shows it again.
#pragma once
#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"

class TfmAbout : public TForm {
 public:
  explicit TfmAbout(TComponent* AOwner);

  TImage* Image1;
  TLabel* Label2;
  TLabel* lblCompany;
  TLabel* lblDate;
  TLabel* Label1;
  TButton* Button1;

  void FormCreate(TComponent* Sender);
  void Label1Click(TComponent* Sender);
  void Label1MouseDown(TComponent* Sender, TMouseButton Button, int X, int Y);
  void Label1MouseUp(TComponent* Sender, TMouseButton Button, int X, int Y);
  void Label1MouseEnter(TComponent* Sender);
  void Label1MouseLeave(TComponent* Sender);
  void Image1Click(TComponent* Sender);
  void Button1Click(TComponent* Sender);
};

extern TfmAbout* fmAbout;
