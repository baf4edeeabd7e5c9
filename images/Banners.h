// The two compiled-in banners, palette images in the banner palette: the title
// banner of the game table and the same picture at half size for the About
// dialog. Read-only; never freed.
#pragma once

extern const int titleBannerWidth;
extern const int titleBannerHeight;
extern const unsigned char titleBanner[];

extern const int aboutBannerWidth;
extern const int aboutBannerHeight;
extern const unsigned char aboutBanner[];
