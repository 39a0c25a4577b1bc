/*
 * Initializes the application, creates the main and About windows in that order, then runs the
 * message loop.
 */
#include "app/start_up.h"

#include "app/about_form.h"
#include "app/main_form.h"

void RunUpdater(TApplication& application) {
  application.Initialize();
  application.MainFormOnTaskBar = true;
  application.CreateForm(fmMain);
  application.CreateForm(fmAbout);
  application.Run();
}
