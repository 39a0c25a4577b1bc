// Owning wrappers for the GDI and USER handles the backend creates, so every way out frees them.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

struct TGdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct TIconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct TImageListDeleter {
  void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};

template <class Handle, class Deleter = TGdiObjectDeleter>
using TOwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

using TFontHandle = TOwnedHandle<HFONT>;
using TBitmapHandle = TOwnedHandle<HBITMAP>;
using TBrushHandle = TOwnedHandle<HBRUSH>;
using TIconHandle = TOwnedHandle<HICON, TIconDeleter>;
using TImageListHandle = TOwnedHandle<HIMAGELIST, TImageListDeleter>;
