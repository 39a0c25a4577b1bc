// The maker's web addresses, in one place.
#pragma once

// The video channel page, opened by the main window's channel button.
inline constexpr char16_t kChannelAddress[] = u"https://www.youtube.com/@zoriventomedia";
// The website, shown and opened by the About window's link.
inline constexpr char16_t kWebsiteAddress[] = u"https://zorivento-media.ru";
inline constexpr char16_t kWebsiteCaption[] = u"zorivento-media.ru";
// The second address, opened by the About window's picture.
inline constexpr char16_t kAboutAddress[] = u"https://zorivento-media.ru/about";
