// Qt widgets for the controls: labels and pictures (QLabel), buttons (QPushButton), radio
// groups (QGroupBox with QRadioButtons), progress bars and edit boxes. Each peer copies the
// model into its widget on Sync and turns the widget's user actions into model actions.
#pragma once
#include <memory>

#include "ui/backend.h"

class QWidget;

// The peer for any control kind, its widget placed on parent.
std::unique_ptr<TPeer> CreateQtControlPeer(TControl& control, QWidget* parent);
