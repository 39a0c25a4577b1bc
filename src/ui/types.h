// Plain values of the window layer: colours, modal results, message-box buttons, borders.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class TComponent;

// 0x00BBGGRR for a plain colour; the high byte 0xFF marks a colour of the desktop theme.
using TColor = uint32_t;
constexpr TColor RGBToColor(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }
constexpr uint8_t ColorRed(TColor c) { return c & 0xFF; }
constexpr uint8_t ColorGreen(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t ColorBlue(TColor c) { return (c >> 16) & 0xFF; }
constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }

constexpr TColor clBlack = RGBToColor(0, 0, 0);
constexpr TColor clBlue = RGBToColor(0, 0, 255);
constexpr TColor clRed = RGBToColor(255, 0, 0);
constexpr TColor clPurple = RGBToColor(128, 0, 128);
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clBtnFace = 0xFF00000F;

enum TModalResult {
  mrNone = 0, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll, mrClose
};

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll };
// Buttons in the order they are offered.
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The answer a button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

enum TBorderStyle { bsSingle, bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, int X, int Y)>;
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;
